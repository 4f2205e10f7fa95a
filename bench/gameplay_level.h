// One level of the gameplay scene, headless, as the level selection starts it (first-run
// upgrades, in-memory prefs): the set-up of the benchmarks that time part of a level.
// The two halves stand alone for programs that keep their own prefs or open a window:
// prepareWorld (types, prefs, the scene build list) and startLevel (the scene itself).
#pragma once

#include <memory>
#include <string>

#include "app/register_types.h"
#include "platform/ads/ad_platform.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "play/player_position_manager.h"
#include "vehicle/up_grade.h"

namespace bench {

inline engine::WorldOptions gameplayOptions() {
    engine::WorldOptions o;
    o.assetRoot = HAULROAD_ASSET_DIR;
    return o;
}

/// The game's types, `prefs` and the scene build order, as the game starts with them.
inline void prepareWorld(engine::World& world, engine::Prefs& prefs) {
    world.setPrefs(&prefs);
    app::registerAllTypes(world);
    world.scenes().setBuildList({"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
}

/// Ad networks that fill, as for a player online: offline, a failed ad request is retried
/// every few seconds, which allocates by design and would hide what a frame itself costs.
/// False, with the reason in `error`, when the networks' plan did not load.
inline bool useFillingAds(engine::World& world, std::string& error) {
    auto& ads = engine::ads::adPlatformOf(world);
    return ads.loadPlan("data/ad_networks.json", error) && ads.useMode("fill", error);
}

/// Loads the gameplay scene as level `index` (0-based) with truck 0's first-run tuning,
/// as the garage hands it over; the load's error, empty when it loaded.
inline std::string startLevel(engine::World& world, int index) {
    game::UP_GRADE::SelectedHandling = game::UP_GRADE::SelectedAccerlaration = 0.4f;
    game::UP_GRADE::SelectedPower = game::UP_GRADE::SelectedNitro = 0.4f;
    game::PlayerPositionManager::currentLevel = index;
    return world.scenes().loadSceneNow("Gameplay");
}

struct GameplayLevel {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::World world{gameplayOptions()};

    /// Loads level `index` (0-based), with filling ad networks when asked, and lets it
    /// settle for 40 frames; false when the scene or the ad networks did not load.
    bool load(int index, bool fillingAds = false) {
        prepareWorld(world, *prefs);
        std::string error;
        if (fillingAds && !useFillingAds(world, error)) return false;
        if (!startLevel(world, index).empty()) return false;
        for (int i = 0; i < 40; ++i)
            world.frame(1.0f / 60.0f);
        return true;
    }
};

} // namespace bench
