// Gets a stuck truck going again: when it cannot move for a few seconds with the drive
// held, or lies on its side or roof, the upright control is offered (a small button,
// and the R key), and using it puts the truck back on its wheels where it is, facing
// along the road. It moves only the truck: the level's own checkpoints, safe points
// and failure rules are not touched.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class VehicleController;

class UprightReset : public Behaviour {
    HR_TYPE(UprightReset, Behaviour)

  public:
    static void reflect(TypeBuilder<UprightReset>& t);

    /// Shown while the reset is offered.
    Ref<GameObject> button;
    /// Seconds of held drive without moving before the reset is offered.
    float stuckSeconds = 3.0f;
    /// Slower than this counts as not moving, km/h.
    float stuckKmh = 2.0f;
    /// Seconds lying tipped over (its up axis below `tippedUp` of vertical) before it is
    /// offered.
    float tippedSeconds = 1.5f;
    float tippedUp = 0.5f;
    /// Height above the ground the truck is put back at, metres.
    float lift = 1.0f;

    bool offered() const { return offered_; }
    /// Puts the truck upright on the ground below it, facing along the road.
    void upright();

    void start() override;
    void update() override;
    void fixedUpdate() override;

  private:
    VehicleController* vehicle() const;
    Vec3 roadHeading(const Vec3& at) const;
    void offer(bool on);
    float stuckFor_ = 0;
    float tippedFor_ = 0;
    bool offered_ = false;
};

} // namespace engine
