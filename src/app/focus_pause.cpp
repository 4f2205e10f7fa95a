#include "app/focus_pause.h"

#include "platform/core/world.h"
#include "play/game_manager.h"

namespace app {

void pauseForFocusLoss(engine::World& world) {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || &gm->world() != &world) return;
    // Time already stands still behind every result, pause and objective panel.
    if (world.time().timeScale() == 0) return;
    gm->pauseGame();
}

} // namespace app
