// What a behaviour learns about a contact: the other collider and where it touched.
#pragma once

#include "platform/core/math.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;

struct Collision {
    /// The other side of the contact.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    /// The body the other collider belongs to, or null for a static collider.
    RigidBody* rigidbody = nullptr;
    /// A contact point in the world, and the contact normal pointing toward this side.
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    /// Velocity of the other side relative to this one at first contact, m/s.
    Vec3 relativeVelocity{0.0f};
};

/// The result of a ray cast.
struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    /// From the ray origin, metres.
    float distance = 0.0f;
};

} // namespace engine
