#include "frontend/loading_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

namespace game {

namespace {
// Past this the caption tells the player the level is about to appear.
constexpr float kReadyProgress = 0.8f;
} // namespace

void LoadingManager::reflect(engine::TypeBuilder<LoadingManager>& t) {
    t.field("loadingText", &LoadingManager::loadingText)
        .field("LevelName", &LoadingManager::LevelName)
        .field("fill", &LoadingManager::fill)
        .field("num", &LoadingManager::num);
    t.op("startLoading", &LoadingManager::startLoading)
        .op("READY", &LoadingManager::READY)
        .op("ActivateScene", &LoadingManager::ActivateScene);
}

void LoadingManager::onEnable() {
    // One load per overlay: showing it again does not start a second one.
    if (started_) return;
    startLoading();
}

void LoadingManager::startLoading() {
    started_ = true;
    if (engine::Text* caption = loadingText.get()) captionAtStart_ = caption->text;
    startRoutine(loadRoutine());
}

engine::Routine LoadingManager::loadRoutine() {
    asyncOper = scenes().loadSceneAsync(LevelName);
    asyncOper->allowSceneActivation = false;
    auto op = asyncOper;
    // A plain frame loop: a capturing condition inside the co_await expression is freed
    // twice by g++ 12 when the routine ends.
    while (!op->isDone() && !op->failed())
        co_await engine::nextFrame();
    if (op->failed()) co_await giveUp();
}

engine::Routine LoadingManager::giveUp() {
    // A scene that cannot be loaded (a damaged or missing file; the log says why): say so
    // on the overlay, then take it away so the player is back on the screen they left
    // and can try again, instead of waiting on a bar that never fills.
    if (engine::Text* caption = loadingText.get()) caption->text = kFailedCaption;
    log().warning("loading overlay: '" + LevelName + "' could not be loaded; back to the screen");
    co_await engine::waitRealSeconds(kFailedShowSeconds);
    if (engine::Text* caption = loadingText.get()) caption->text = captionAtStart_;
    asyncOper.reset();
    started_ = false;
    gameObject()->setActive(false);
}

void LoadingManager::update() {
    if (!asyncOper || asyncOper->failed()) return;
    const float progress = asyncOper->progress();
    if (engine::Image* bar = fill.get()) bar->setFillAmount(progress);
    if (progress > kReadyProgress) READY();
    ActivateScene();
}

void LoadingManager::READY() {
    if (engine::Text* caption = loadingText.get()) caption->text = "BE READY";
}

void LoadingManager::ActivateScene() {
    if (asyncOper) asyncOper->allowSceneActivation = true;
}

} // namespace game
