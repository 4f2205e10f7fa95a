// One level of the gameplay scene, headless, as the level selection starts it (first-run
// upgrades, in-memory prefs): the set-up of the benchmarks that time part of a level.
#pragma once

#include <memory>

#include "app/register_types.h"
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

struct GameplayLevel {
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::World world{gameplayOptions()};

    /// Loads level `index` (0-based) and lets it settle for 40 frames; false when the
    /// scene did not load.
    bool load(int index) {
        world.setPrefs(prefs.get());
        app::registerAllTypes(world);
        world.scenes().setBuildList(
            {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
        game::UP_GRADE::SelectedHandling = game::UP_GRADE::SelectedAccerlaration = 0.4f;
        game::UP_GRADE::SelectedPower = game::UP_GRADE::SelectedNitro = 0.4f;
        game::PlayerPositionManager::currentLevel = index;
        if (!world.scenes().loadSceneNow("Gameplay").empty()) return false;
        for (int i = 0; i < 40; ++i)
            world.frame(1.0f / 60.0f);
        return true;
    }
};

} // namespace bench
