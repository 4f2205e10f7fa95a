/*
 * Chooses one light set-up for the level being played and switches the rest off. awake takes the
 * level from PlayerPositionManager::currentLevel once, so a later change of that number does not
 * relight the scene.
 */
#include "play/level_lighting.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/headlights.h"
#include "play/player_position_manager.h"

namespace game {

void LevelLighting::reflect(engine::TypeBuilder<LevelLighting>& t) {
    t.field("presets", &LevelLighting::presets)
        .field("presetOfLevel", &LevelLighting::presetOfLevel)
        .field("headlightPresets", &LevelLighting::headlightPresets)
        .field("streetLamps", &LevelLighting::streetLamps);
}

// Bad data falls back to 0. With three presets and presetOfLevel {0, 2, 5}, level 1 gives 2, level
// 2 gives 0 because 5 is no preset, and level 7 gives 0 because it is past the list.
int LevelLighting::presetFor(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= int(presetOfLevel.size())) return 0;
    const int preset = presetOfLevel[levelIndex];
    return preset >= 0 && preset < int(presets.size()) ? preset : 0;
}

void LevelLighting::awake() {
    const int chosen = presetFor(PlayerPositionManager::currentLevel);
    for (int i = 0; i < int(presets.size()); ++i)
        if (engine::GameObject* o = presets[i].get()) o->setActive(i == chosen);
    const bool dark = std::find(headlightPresets.begin(), headlightPresets.end(), chosen) !=
                      headlightPresets.end();
    if (engine::GameObject* lamps = streetLamps.get()) lamps->setActive(dark);
    // The truck waits inactive for its placement; its lights are set all the same.
    if (dark)
        for (engine::Headlights* h : world().findObjectsOfType<engine::Headlights>(true))
            h->setOn(true);
}

} // namespace game
