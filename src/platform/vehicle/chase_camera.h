// The chase camera: keeps its object behind and above a target (by default the active
// player vehicle) and looks at it. Put a Camera on this object or on a child of it.
// Disable the component to hand the view to another camera behaviour.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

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

    /// Jumps to the resting place behind the target at once (after a reset or a cut).
    void snap();
    /// The object being followed now, or null.
    GameObject* followed() const;

    void onEnable() override;
    void lateUpdate() override;

  private:
    void place(float dt, bool immediate);
    float yaw_ = 0;
    bool placed_ = false;
};

} // namespace engine
