#include "play/level_lighting.h"

#include "platform/core/game_object.h"
#include "play/player_position_manager.h"

namespace game {

void LevelLighting::reflect(engine::TypeBuilder<LevelLighting>& t) {
    t.field("presets", &LevelLighting::presets)
        .field("presetOfLevel", &LevelLighting::presetOfLevel);
}

int LevelLighting::presetFor(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= int(presetOfLevel.size())) return 0;
    const int preset = presetOfLevel[levelIndex];
    return preset >= 0 && preset < int(presets.size()) ? preset : 0;
}

void LevelLighting::awake() {
    const int chosen = presetFor(PlayerPositionManager::currentLevel);
    for (int i = 0; i < int(presets.size()); ++i)
        if (engine::GameObject* o = presets[i].get()) o->setActive(i == chosen);
}

} // namespace game
