/*
 * Turns the player's arrival at the helicopter into a completed task. The trigger fires StartHeli
 * once, which hides the arrow, sets the rotors going, plays the sound and then lowers the task
 * count through EnemyCounter. Rotors without a spinner of their own are turned by update() from
 * then on.
 */
#include "play/track/helicopter.h"

#include "platform/core/game_time.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider.h"
#include "play/track/enemy_counter.h"
#include "play/track/gameplay_notifications.h"

namespace game {

void Helicopter::reflect(engine::TypeBuilder<Helicopter>& t) {
    t.field("Heli", &Helicopter::Heli)
        .field("LargePropelar", &Helicopter::LargePropelar)
        .field("SmallPropelar", &Helicopter::SmallPropelar)
        .field("PointArrow", &Helicopter::PointArrow)
        .field("playonce", &Helicopter::playonce);
    t.op("StartHeli", &Helicopter::StartHeli);
}

void Helicopter::start() {
    Heli = gameObject()->getComponent<engine::AudioSource>();
}

void Helicopter::onTriggerEnter(engine::Collider& other) {
    if (playonce || !other.gameObject()->compareTag("Player")) return;
    // Set before StartHeli so that entering the trigger again cannot complete a second task. The
    // latch guards only this path; a direct call to StartHeli does not check it.
    playonce = true;
    StartHeli();
}

void Helicopter::spin(engine::GameObject* rotor, bool on) {
    if (!rotor) return;
    // A rotor may carry its own spinner (a scripted-scenery behaviour); enabling it is
    // enough. Without one the helicopter turns its rotors itself.
    if (engine::Component* spinner = rotor->getComponent("RotateAround")) {
        spinner->setEnabled(on);
        return;
    }
    spinning_ = on;
}

void Helicopter::update() {
    if (!spinning_) return;
    // At 900 degrees per second a frame of 0.02 s turns the rotors by 18 degrees, so the speed
    // does not depend on the frame rate.
    const float step = kRotorDegreesPerSecond * time().deltaTime();
    if (engine::GameObject* r = LargePropelar.get())
        r->transform().setLocalRotation(r->transform().localRotation() *
                                        engine::quatFromEulerDegrees({0, step, 0}));
    if (engine::GameObject* r = SmallPropelar.get())
        r->transform().setLocalRotation(r->transform().localRotation() *
                                        engine::quatFromEulerDegrees({step, 0, 0}));
}

void Helicopter::StartHeli() {
    if (PointArrow) PointArrow->setActive(false);
    spin(LargePropelar.get(), true);
    spin(SmallPropelar.get(), true);
    if (Heli) Heli->play();
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (!counter) return;
    counter->TaskDec();
    // Must follow TaskDec, which raises the notification panel itself; hiding it earlier would let
    // the panel come back after the last task.
    if (counter->TaskLeft == 0)
        if (auto* n = GamePlayNotificationController::_instace.get()) n->HideGamePlayNotification();
}

} // namespace game
