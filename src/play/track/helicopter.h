// The escape helicopter of the difficulty track: the truck reaching it starts its rotors
// and sound and completes one task, once per scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class Helicopter : public engine::Behaviour {
    HR_TYPE(Helicopter, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Helicopter>& t);

    static constexpr float kRotorDegreesPerSecond = 900;

    engine::Ref<engine::AudioSource> Heli;
    engine::Ref<engine::GameObject> LargePropelar, SmallPropelar;
    engine::Ref<engine::GameObject> PointArrow;
    bool playonce = false;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void StartHeli();

  private:
    bool spinning_ = false;
    void spin(engine::GameObject* rotor, bool on);
};

} // namespace game
