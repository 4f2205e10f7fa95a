/*
 * Writes the player's choice of difficulty and play mode straight to the preference store; the
 * objects keep no state of their own.
 */
#include "frontend/difficulty_buttons.h"

#include "common/saved_progress.h"
#include "common/stored.h"

namespace game {

void DifficuiltyController::reflect(engine::TypeBuilder<DifficuiltyController>& t) {
    t.op("GameDifficulty", &DifficuiltyController::GameDifficulty);
}

void DifficuiltyController::GameDifficulty(int index) {
    // The button's argument is stored unchanged, so the scene's buttons decide which numbers end
    // up under the key.
    stored::setInt(world(), keys::Difficulty, index);
}

void GameModeCotroller::reflect(engine::TypeBuilder<GameModeCotroller>& t) {
    t.op("AloneGameMode", &GameModeCotroller::AloneGameMode)
        .op("TeamGameMode", &GameModeCotroller::TeamGameMode);
}

void GameModeCotroller::AloneGameMode() {
    stored::setInt(world(), keys::GameMode, 0);
}

void GameModeCotroller::TeamGameMode() {
    stored::setInt(world(), keys::GameMode, 1);
}

} // namespace game
