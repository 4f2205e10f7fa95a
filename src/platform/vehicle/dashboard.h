// The vehicle's dashboard pieces: a gear readout the player can read at a glance, a
// needle that swings across a dial with the engine's speed or the road speed, and an
// engine note that follows the engine's speed through the shifts. Each follows the
// vehicle it names, or the active player vehicle when it names none.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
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

/// Turns its object about its own `axis` (a HUD widget: z; a needle in the cab: its face's
/// normal) from `emptyDegrees` at nothing to `fullDegrees` at `fullScale`, every frame.
class DialNeedle : public Behaviour {
    HR_TYPE(DialNeedle, Behaviour)

  public:
    static void reflect(TypeBuilder<DialNeedle>& t);
    enum Reading { EngineRpm = 0, RoadSpeedKmh = 1 };

    Ref<VehicleController> vehicle;
    /// What the needle reads (a `Reading`).
    int reading = EngineRpm;
    /// The reading at the end of the scale; 0 takes the engine's maximum RPM.
    float fullScale = 0;
    float emptyDegrees = 135;
    float fullDegrees = -135;
    Vec3 axis{0, 0, 1};

    void update() override;
    /// Where the needle stands now, as a share of the scale (0..1).
    float shownShare() const { return share_; }

  private:
    Quat rest_{1, 0, 0, 0};
    bool haveRest_ = false;
    float share_ = 0;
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
