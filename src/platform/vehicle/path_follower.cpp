#include "platform/vehicle/path_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

void PathFollower::reflect(TypeBuilder<PathFollower>& t) {
    t.field("points", &PathFollower::points);
    t.field("waypoints", &PathFollower::waypoints);
    t.field("speed", &PathFollower::speed);
    t.field("loop", &PathFollower::loop);
    t.field("faceDirection", &PathFollower::faceDirection);
    t.field("targetIndex", &PathFollower::targetIndex);
    t.op("setSpeed", &PathFollower::setSpeed);
}

int PathFollower::pointCount() const {
    return static_cast<int>(!points.empty() ? points.size() : waypoints.size());
}

Vec3 PathFollower::point(int index) const {
    if (!points.empty()) return points[static_cast<std::size_t>(index)];
    const GameObject* o = waypoints[static_cast<std::size_t>(index)].get();
    return o ? o->transform().position() : transform().position();
}

void PathFollower::fixedUpdate() {
    const int n = pointCount();
    if (n == 0 || speed <= 0) return;
    if (targetIndex < 0 || targetIndex >= n) targetIndex = 0;
    Transform& t = transform();
    Vec3 at = t.position();
    float left = speed * time().fixedDeltaTime();
    Vec3 heading(0.0f);
    // A fast mover may pass several points in one step; a path of one point (or of
    // points on top of each other) must not spin here forever.
    for (int guard = 0; guard < 2 * n + 2 && left > 0; ++guard) {
        const Vec3 goal = point(targetIndex);
        const Vec3 to = goal - at;
        const float dist = glm::length(to);
        if (dist > 1e-5f) heading = to / dist;
        if (dist > left) {
            at += heading * left;
            left = 0;
            break;
        }
        at = goal;
        left -= dist;
        if (targetIndex + 1 < n)
            ++targetIndex;
        else if (loop)
            targetIndex = 0;
        else
            break;
    }
    if (faceDirection && glm::length(heading) > 0.5f) {
        // The turn lookAt would make, set together with the position: one change of the
        // pose instead of two, and no world pose worked out in between.
        const Vec3 up = std::abs(heading.y) > 0.9999f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        t.setPositionAndRotation(at, glm::quatLookAtLH(heading, up));
    } else {
        t.setPosition(at);
    }
}

} // namespace engine
