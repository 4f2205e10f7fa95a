// The closest hit of a ray in a Bullet world. Boxes, alone or in compounds (bodies and
// the static regions), are hit exactly by a slab test; other shapes go through Bullet's
// GJK ray test. Bullet's own sub-simplex test is faster but loses rays against the large
// boxes a county is built from, and its GJK test is several times slower than a slab
// test for the boxes the wheels meet most. Internal to the physics world.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btVector3.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

struct RayQueryHit {
    const btCollisionObject* object = nullptr;
    /// The child shape of a compound that was hit, or -1.
    int childIndex = -1;
    /// Share of the way from the start to the end where the ray hit.
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
};

/// Which objects a ray may hit.
class RayFilter {
  public:
    virtual ~RayFilter() = default;
    virtual bool accept(const btCollisionObject& object) const = 0;
};

/// Kept between rays so that casting allocates nothing.
using RayStack = btAlignedObjectArray<const btDbvtNode*>;

/// The closest accepted hit between `from` and `to`; false when nothing is in the way.
bool closestRayHit(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   const RayFilter& filter, RayStack& stack, RayQueryHit& out);

} // namespace engine
