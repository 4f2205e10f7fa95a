// A world with every game type registered, an in-memory store and the real assets, for
// tests of the game's behaviours.
#pragma once

#include <memory>
#include <string>

#include "app/register_types.h"
#include "common/run_state.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "play/player_position_manager.h"
#include "play/time_manager.h"
#include "vehicle/truck_switch_manager.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

struct GameWorld {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    std::unique_ptr<engine::World> world;

    GameWorld() {
        // The game's run-wide statics start as a fresh run has them.
        game::resetRunState();
        engine::WorldOptions o;
        o.assetRoot = HAULROAD_ASSET_DIR;
        world = std::make_unique<engine::World>(o);
        world->setPrefs(prefs.get());
        app::registerAllTypes(*world);
    }
    ~GameWorld() {
        world.reset();
        game::resetRunState();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    std::string load(const std::string& json) {
        return world->scenes().loadSceneFromText(json, "test");
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            world->frame(dt);
    }
    engine::GameObject* at(const std::string& path) { return world->findPath(path); }
    bool active(const std::string& path) {
        auto* o = at(path);
        return o && o->activeInHierarchy();
    }
};

} // namespace testing_support
