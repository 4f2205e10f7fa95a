#include "frontend/laoding_scene.h"

#include <string>

#include "frontend/loading_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"

namespace game {

namespace {
// The progress at which the scene manager parks a load whose activation is held back.
constexpr float kParkedProgress = 0.9f;
} // namespace

void laodingScene::reflect(engine::TypeBuilder<laodingScene>& t) {
    t.field("_LoadingBar", &laodingScene::_LoadingBar)
        .field("LoadingSceneIndex", &laodingScene::LoadingSceneIndex);
}

void laodingScene::onEnable() {
    if (started_) return;
    started_ = true;
    startRoutine(loadRoutine());
}

void laodingScene::setBar(float amount) {
    if (engine::Image* bar = _LoadingBar.get()) bar->setFillAmount(amount);
}

engine::Routine laodingScene::loadRoutine() {
    log().info("Code over Loading");
    log().info("No error over");
    AsyOp = scenes().loadSceneAsync(LoadingSceneIndex);
    AsyOp->allowSceneActivation = false;
    auto op = AsyOp;
    auto release = [&] {
        setBar(1);
        op->allowSceneActivation = true;
    };
    while (true) {
        if (op->failed()) {
            // As the overlay by name does: the player gets the screen back to try again.
            log().warning("loading overlay: build index " + std::to_string(LoadingSceneIndex) +
                          " could not be loaded; back to the screen");
            co_await engine::waitRealSeconds(LoadingManager::kFailedShowSeconds);
            AsyOp.reset();
            started_ = false;
            gameObject()->setActive(false);
            co_return;
        }
        if (op->isDone()) {
            if (op->progress() == kParkedProgress) release();
            co_return;
        }
        setBar(op->progress());
        // An exact test: the manager parks a held-back load at exactly this value.
        if (op->progress() == kParkedProgress) release();
        co_await engine::nextFrame();
    }
}

} // namespace game
