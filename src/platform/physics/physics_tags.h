// What the user index of a Bullet object says it is, and the collision groups. Internal.
#pragma once

#include <vector>

#include "platform/core/math.h"

class btCollisionObject;

namespace engine {

class Collider;
class RigidBody;

constexpr int kColliderObjectTag = 0x434f4c;       // user pointer is a Collider
constexpr int kBodyObjectTag = 0x424f44;           // user pointer is a RigidBody
constexpr int kRegionObjectTag = 0x524547;         // user pointer is a region of static colliders
constexpr int kRidingTriggersObjectTag = 0x524944; // user pointer is a body's RidingTriggers

// Collision groups. Statics never meet statics, and a static trigger meets only bodies
// and the triggers that ride on bodies.
enum PhysicsGroup : int {
    kGroupDynamic = 1 << 0,
    kGroupKinematic = 1 << 1,
    kGroupStatic = 1 << 2,
    kGroupStaticTrigger = 1 << 3,
    kGroupBodyTrigger = 1 << 4,
};
constexpr int kMaskDynamic =
    kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskStaticTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
constexpr int kMaskBodyTrigger = kMaskDynamic;
// A body trigger that asked to be left out of the static solids' pairs.
constexpr int kMaskBodyTriggerWithoutStatics = kMaskBodyTrigger & ~kGroupStatic;

/// The collider a Bullet object stands for: its own, or for a compound (a body, a static
/// region or a body's riding triggers) the one of child `childIndex`. Null for anything else.
Collider* colliderOf(const btCollisionObject* object, int childIndex);
/// The colliders of a body's compound, in child-shape order.
const std::vector<Collider*>& bodyColliders(const RigidBody& body);
/// The body's velocity when the last step began, m/s.
Vec3 stepStartVelocity(const RigidBody& body);

} // namespace engine
