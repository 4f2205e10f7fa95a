#include "platform/vehicle/rear_mirrors.h"

#include "platform/core/game_object.h"

namespace engine {

void RearMirrors::reflect(TypeBuilder<RearMirrors>& t) {
    t.field("leftPoint", &RearMirrors::leftPoint)
        .field("rightPoint", &RearMirrors::rightPoint)
        .field("fieldOfView", &RearMirrors::fieldOfView)
        .field("outwardDegrees", &RearMirrors::outwardDegrees)
        .field("pictureWidth", &RearMirrors::pictureWidth)
        .field("pictureHeight", &RearMirrors::pictureHeight)
        .field("framesBetweenUpdates", &RearMirrors::framesBetweenUpdates)
        .field("insetsInChase", &RearMirrors::insetsInChase);
}

bool RearMirrors::mirrorPose(int side, Vec3& position, Quat& rotation) const {
    const GameObject* point = (side == Left ? leftPoint : rightPoint).get();
    if (!point) return false;
    position = point->transform().position();
    // Straight back is half a turn about the truck's up; the left mirror then turns
    // further left (outward) and the right one right.
    const float outward = glm::radians(outwardDegrees) * (side == Left ? 1.0f : -1.0f);
    rotation =
        transform().rotation() * glm::angleAxis(glm::radians(180.0f) + outward, Vec3(0, 1, 0));
    return true;
}

} // namespace engine
