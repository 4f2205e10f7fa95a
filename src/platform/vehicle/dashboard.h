// The vehicle's dashboard pieces: a gear readout the player can read at a glance, and an
// engine note that follows the engine's speed through the shifts. Each follows the
// vehicle it names, or the active player vehicle when it names none.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;
class Text;
class VehicleController;

/// Writes "R", "N" or the forward gear into a label every frame.
class GearDisplay : public Behaviour {
    HR_TYPE(GearDisplay, Behaviour)

  public:
    static void reflect(TypeBuilder<GearDisplay>& t);
    Ref<VehicleController> vehicle;
    Ref<Text> label;
    void update() override;
};

/// Pitches and swells an engine hum with the engine's RPM.
class EngineSound : public Behaviour {
    HR_TYPE(EngineSound, Behaviour)

  public:
    static void reflect(TypeBuilder<EngineSound>& t);
    Ref<VehicleController> vehicle;
    /// The looping hum; empty takes the audio source on this object.
    Ref<AudioSource> source;
    /// Pitch and volume at idle and at the maximum RPM.
    float idlePitch = 0.7f;
    float maxPitch = 1.9f;
    float idleVolume = 0.18f;
    float maxVolume = 0.4f;
    void update() override;
};

} // namespace engine
