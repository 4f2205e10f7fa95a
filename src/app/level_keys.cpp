#include "app/level_keys.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_focus.h"
#include "play/game_manager.h"
#include "play/track/gameplay_ui_controller.h"

namespace app {

namespace {
bool isUp(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

template <class T> T* liveIn(engine::World& world, const engine::Ref<T>& ref) {
    T* t = ref.get();
    return t && &t->world() == &world && t->isActiveAndEnabled() ? t : nullptr;
}

// Escape or P pause a running level and resume a paused one; R restarts either.
template <class Pause, class Resume, class Restart>
void pauseAndRestartKeys(const engine::Input& input, bool running, bool paused, Pause pause,
                         Resume resume, Restart restart) {
    if (input.keyDown("pause") || input.keyDown("escape")) {
        if (paused)
            resume();
        else if (running)
            pause();
        return;
    }
    if (input.keyDown("restart") && (running || paused)) restart();
}

// The level track: the gameplay controller's pause panel and replay overlay.
void levelTrackKeys(engine::World& world, game::GameManager& gm) {
    // Once a loading overlay is up the level is already on its way out.
    if (isUp(gm.restartLoading)) return;
    pauseAndRestartKeys(
        world.input(), world.time().timeScale() > 0, isUp(gm.pauseMenu), [&] { gm.pauseGame(); },
        [&] { gm.resumeGame(); }, [&] { gm.restartGame(); });
}

// The armoured run: the keys press what its HUD offers at that moment, the pause button
// while the level is driven and the pause card's resume and replay while it is paused.
void armouredRunKeys(engine::World& world, game::GamePlayUIController& hud) {
    if (isUp(hud.LoadingPanelCurrent) || isUp(hud.LoadingPanelBack)) return;
    pauseAndRestartKeys(
        world.input(), hud.driving(), isUp(hud.PausePanel), [&] { hud.PauseBtnClick(); },
        [&] { hud.ResumeBtnClick(); }, [&] { hud.ReplayBtnClick(); });
}

game::GamePlayUIController* armouredRun(engine::World& world) {
    if (liveIn(world, game::GameManager::instance)) return nullptr;
    return liveIn(world, game::GamePlayUIController::share);
}
} // namespace

void LevelKeys::frameEnd() {
    // A full-screen ad takes its own keys; the level behind it stands still.
    if (const engine::GameObject* ad = world_.findPath("AdOverlay/Panel");
        ad && ad->activeInHierarchy())
        return;
    if (game::GameManager* gm = liveIn(world_, game::GameManager::instance)) {
        levelTrackKeys(world_, *gm);
        return;
    }
    if (game::GamePlayUIController* hud = armouredRun(world_)) armouredRunKeys(world_, *hud);
}

bool levelRunning(engine::World& world) {
    if (world.time().timeScale() <= 0) return false;
    if (liveIn(world, game::GameManager::instance)) return true;
    // On the armoured run the menu focus stays for the objective card and the result panels.
    const game::GamePlayUIController* hud = armouredRun(world);
    return hud && hud->driving();
}

void addLevelKeys(engine::World& world) {
    if (world.system<LevelKeys>()) return;
    world.addSystem<LevelKeys>(world);
    engine::uiFocus(world).suspended = [&world] { return levelRunning(world); };
}

} // namespace app
