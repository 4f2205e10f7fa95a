// The game's world with every behaviour registered, on the shipped assets (or on a private
// copy of them a harness may write into), an in-memory store and a quiet log.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/register_types.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace fuzz {

struct GameWorld {
    enum Assets { Shipped, OwnAssets };
    explicit GameWorld(Assets assets = Shipped) {
        namespace fs = std::filesystem;
        assetDir = HAULROAD_ASSET_DIR;
        if (assets == OwnAssets) {
            const fs::path own =
                fs::temp_directory_path() / ("haulroad-fuzz-assets-" + std::to_string(getpid()));
            std::error_code ec;
            fs::remove_all(own, ec);
            fs::copy(assetDir, own, fs::copy_options::recursive);
            assetDir = own.string();
        }
        engine::WorldOptions o;
        o.assetRoot = assetDir;
        world = std::make_unique<engine::World>(o);
        world->setPrefs(prefs.get());
        app::registerAllTypes(*world);
        world->scenes().setBuildList(
            {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay", "DifficultyGameplay"});
    }
    ~GameWorld() {
        world.reset();
        std::error_code ec;
        if (assetDir != HAULROAD_ASSET_DIR) std::filesystem::remove_all(assetDir, ec);
    }
    std::string assetDir;
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    std::unique_ptr<engine::World> world;
};

} // namespace fuzz
