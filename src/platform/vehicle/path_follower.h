// Moves its object along a looping path of waypoints at a speed that may change at any
// time (traffic). Moves in the physics step, so a kinematic body on the object pushes
// what it meets. The path is either fixed points or objects (points win when both are
// given); with `loop` off it stops at the last point.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class PathFollower : public Behaviour {
    HR_TYPE(PathFollower, Behaviour)

  public:
    static void reflect(TypeBuilder<PathFollower>& t);

    /// World positions, in order.
    std::vector<Vec3> points;
    /// Or objects whose positions are the path (read as they move).
    std::vector<Ref<GameObject>> waypoints;
    /// Metres per second; 0 stands still, negative is taken as 0.
    float speed = 5.0f;
    bool loop = true;
    /// Turn to face the direction of travel.
    bool faceDirection = true;
    /// The point being driven toward.
    int targetIndex = 0;

    void setSpeed(float metresPerSecond) { speed = metresPerSecond; }
    int pointCount() const;
    Vec3 point(int index) const;

    void fixedUpdate() override;
};

} // namespace engine
