// Plays a weapon's demo clip on its own animation component (the store's turntable).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace game {

class WeaponDemoAnimtion : public engine::Behaviour {
    HR_TYPE(WeaponDemoAnimtion, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<WeaponDemoAnimtion>& t);

    std::string DemoAnimation;

    void PlayDemoAnimation();
};

} // namespace game
