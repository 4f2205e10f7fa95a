#include "app/level_keys.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_focus.h"
#include "play/game_manager.h"

namespace app {

namespace {
bool isUp(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}
} // namespace

void LevelKeys::frameEnd() {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || &gm->world() != &world_ || !gm->isActiveAndEnabled()) return;
    // A full-screen ad takes its own keys; the level behind it stands still.
    if (const engine::GameObject* ad = world_.findPath("AdOverlay/Panel");
        ad && ad->activeInHierarchy())
        return;
    engine::Input& input = world_.input();
    const bool running = world_.time().timeScale() > 0;
    const bool paused = isUp(gm->pauseMenu);
    // Once a loading overlay is up the level is already on its way out.
    if (isUp(gm->restartLoading)) return;

    if (input.keyDown("pause") || input.keyDown("escape")) {
        if (paused)
            gm->resumeGame();
        else if (running)
            gm->pauseGame();
        return;
    }
    if (input.keyDown("restart") && (running || paused)) gm->restartGame();
}

bool levelRunning(engine::World& world) {
    game::GameManager* gm = game::GameManager::instance.get();
    return gm && &gm->world() == &world && gm->isActiveAndEnabled() && world.time().timeScale() > 0;
}

void addLevelKeys(engine::World& world) {
    if (world.system<LevelKeys>()) return;
    world.addSystem<LevelKeys>(world);
    engine::uiFocus(world).suspended = [&world] { return levelRunning(world); };
}

} // namespace app
