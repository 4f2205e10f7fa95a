// A world for the front end's tests: every game type registered, an in-memory store, and
// optionally a private asset folder of small scene files so that scene changes can be
// watched. The run-wide statics the screens touch start as a fresh run has them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/register_types.h"
#include "common/run_state.h"
#include "frontend/game_engine.h"
#include "frontend/level_pager_startup.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "play/player_position_manager.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

namespace frontend_test {

constexpr float kFrame = 1.0f / 60.0f;

inline void resetStatics() {
    game::resetRunState();
}

struct FrontWorld {
    std::filesystem::path assets;
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    std::unique_ptr<engine::World> world;

    /// `scenes` maps a build-list name to its file's text, in build order.
    explicit FrontWorld(const std::vector<std::pair<std::string, std::string>>& scenes = {}) {
        resetStatics();
        assets = std::filesystem::temp_directory_path() /
                 ("hr_frontend_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::create_directories(assets / "scenes");
        std::vector<std::string> names;
        for (const auto& [name, text] : scenes) {
            std::ofstream(assets / "scenes" / (name + ".json")) << text;
            names.push_back(name);
        }
        engine::WorldOptions o;
        o.assetRoot = assets.string();
        world = std::make_unique<engine::World>(o);
        world->setPrefs(prefs.get());
        app::registerAllTypes(*world);
        world->scenes().setBuildList(names);
    }
    ~FrontWorld() {
        world.reset();
        resetStatics();
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }

    /// Adds a file (a sound recipe, say) to the private asset folder.
    void addFile(const std::string& relativePath, const std::string& text) {
        std::filesystem::create_directories((assets / relativePath).parent_path());
        std::ofstream(assets / relativePath) << text;
    }

    std::string load(const std::string& json, const std::string& name = "test") {
        return world->scenes().loadSceneFromText(json, name);
    }
    std::string loadNow(const std::string& name) { return world->scenes().loadSceneNow(name); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            world->frame(dt);
    }
    /// Runs frames until `seconds` of unscaled time have passed.
    void run(float seconds, float dt = kFrame) {
        frames(static_cast<int>(seconds / dt + 0.5f), dt);
    }
    engine::GameObject* at(const std::string& path) { return world->findPath(path); }
    bool active(const std::string& path) {
        auto* o = at(path);
        return o && o->activeInHierarchy();
    }
    template <class T> T* get(const std::string& path) {
        auto* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    std::string scene() const { return world->scenes().activeSceneName(); }
    bool logged(const std::string& line) const { return world->log().contains(line); }

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

/// The game's own assets and build list, with a fresh in-memory store.
struct ShippedWorld {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    std::unique_ptr<engine::World> world;
    ShippedWorld() {
        resetStatics();
        engine::WorldOptions o;
        o.assetRoot = HAULROAD_ASSET_DIR;
        world = std::make_unique<engine::World>(o);
        world->setPrefs(prefs.get());
        app::registerAllTypes(*world);
        std::string error;
        EXPECT_TRUE(world->scenes().loadBuildList("scenes/build.json", error)) << error;
    }
    ~ShippedWorld() {
        world.reset();
        resetStatics();
    }
};

/// A scene with nothing but one named object, for build lists.
inline std::string emptyScene(const std::string& marker) {
    return R"({"objects": [{"name": ")" + marker + R"("}]})";
}

} // namespace frontend_test
