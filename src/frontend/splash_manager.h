// The splash scene: shows the studio card for 4 s of game time, then loads the menu.
#pragma once

#include "platform/core/component.h"

namespace game {

class SplashManager : public engine::Behaviour {
    HR_TYPE(SplashManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<SplashManager>& t);

    static constexpr float kSplashSeconds = 4;

    void start() override;
    void startGame();
};

} // namespace game
