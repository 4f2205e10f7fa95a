/*
 * Plays the clip named by DemoAnimation on the animation component of its own game object, and
 * does nothing when the object has no such component.
 */
#include "shop/weapon_demo_animtion.h"

#include "platform/core/game_object.h"
#include "platform/media/animator.h"

namespace game {

void WeaponDemoAnimtion::reflect(engine::TypeBuilder<WeaponDemoAnimtion>& t) {
    t.field("DemoAnimation", &WeaponDemoAnimtion::DemoAnimation);
    t.op("PlayDemoAnimation", &WeaponDemoAnimtion::PlayDemoAnimation);
}

void WeaponDemoAnimtion::PlayDemoAnimation() {
    if (auto* animation = gameObject()->getComponent<engine::Animation>())
        animation->play(DemoAnimation);
}

} // namespace game
