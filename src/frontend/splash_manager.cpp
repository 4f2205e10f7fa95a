/*
 * Sets a timer at start and loads the menu scene when it fires.
 */
#include "frontend/splash_manager.h"

#include "platform/core/scene_manager.h"

namespace game {

void SplashManager::reflect(engine::TypeBuilder<SplashManager>& t) {
    t.op("startGame", &SplashManager::startGame);
}

void SplashManager::start() {
    // The timer names its method by the string registered in reflect(), so the two must stay the
    // same.
    invoke("startGame", kSplashSeconds);
}

void SplashManager::startGame() {
    scenes().loadScene("startMenu");
}

} // namespace game
