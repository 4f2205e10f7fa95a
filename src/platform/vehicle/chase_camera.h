// The chase camera: keeps its object behind and above a target (by default the active
// player vehicle) and looks at it. Put a Camera on this object or on a child of it.
// Disable the component to hand the view to another camera behaviour.
//
// Following a vehicle it also: swings ahead into a turn (the vehicle's yaw rate, led by
// `turnLead` seconds) and looks a little in front of it, so the road ahead stays in
// view; swings round to look back once the vehicle has been backing up for a moment;
// comes in front of a wall or a building that stands between it and the vehicle rather
// than seeing through it; and shakes when the vehicle hits something.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class VehicleController;
class VehicleImpacts;

class ChaseCamera : public Behaviour {
    HR_TYPE(ChaseCamera, Behaviour)

  public:
    static void reflect(TypeBuilder<ChaseCamera>& t);

    /// What to follow; empty follows the active player vehicle.
    Ref<GameObject> target;
    /// Height above and distance behind the target, metres.
    float height = 4.0f;
    float distance = 10.0f;
    /// The point looked at, metres above the target.
    float lookAtHeight = 1.5f;
    /// How quickly the camera catches up with where it should be, and with the target's
    /// heading, 1/s (higher is stiffer).
    float followSpeed = 6.0f;
    float turnSpeed = 3.0f;
    /// Seconds of the target's turning the camera swings ahead by (0 keeps it straight
    /// behind), and how far in front of the target it looks, metres.
    float turnLead = 0.0f;
    float lookAhead = 0.0f;
    /// Looks back along the road while the vehicle has been reversing this many seconds
    /// (0 never).
    float reverseViewAfter = 0.0f;
    /// Space kept in front of a wall that would hide the target, metres (0 sees through).
    float wallMargin = 0.0f;
    /// Shake at the hardest hit, metres.
    float jolt = 0.0f;

    /// Jumps to the resting place behind the target at once (after a reset or a cut).
    void snap();
    /// The object being followed now, or null.
    GameObject* followed() const;
    /// The shake left from the last hit, metres.
    float shake() const { return shake_; }

    void onEnable() override;
    void lateUpdate() override;

  private:
    void place(float dt, bool immediate);
    void watchHits(GameObject& t, float dt);
    float yaw_ = 0;
    Vec3 rest_{0.0f}; // where the camera sits before any shake
    bool placed_ = false;
    float reversingFor_ = 0;
    float shake_ = 0;
    float shakeTime_ = 0;
    int hitsSeen_ = -1;
};

} // namespace engine
