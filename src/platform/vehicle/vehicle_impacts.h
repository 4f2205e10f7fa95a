// Hits a driver feels: on the vehicle's object, it turns a contact with a wall or a
// building into a bounce and a slide instead of a dead stop, plays a crunch that grows
// with the impact speed, throws sparks where it struck, and tells the chase camera how
// hard to jolt.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;
class ParticleSystem;

class VehicleImpacts : public Behaviour {
    HR_TYPE(VehicleImpacts, Behaviour)

  public:
    static void reflect(TypeBuilder<VehicleImpacts>& t);

    /// Approach speeds below this (m/s) are scrapes, not hits.
    float minImpactSpeed = 1.5f;
    /// The approach speed at which the crunch and the jolt are at their fullest, m/s.
    float fullImpactSpeed = 15.0f;
    /// Share of the approach speed the vehicle springs back with off a wall.
    float bounce = 0.25f;
    /// Share of its speed along the wall the vehicle keeps as it slides off.
    float slideKeep = 0.8f;
    /// Plays one crunch per hit (its clip is the crunch), louder the harder the hit.
    Ref<AudioSource> sound;
    /// Moved to the point of each hit and burst, more the harder the hit.
    Ref<ParticleSystem> sparks;
    int maxSparks = 40;

    /// Hits so far, and the strength of the last one (0 to 1).
    int hitCount() const { return hits_; }
    float lastStrength() const { return lastStrength_; }
    Vec3 lastPoint() const { return lastPoint_; }

    void onCollisionEnter(const Collision& c) override;

  private:
    int hits_ = 0;
    float lastStrength_ = 0;
    Vec3 lastPoint_{0.0f};
};

} // namespace engine
