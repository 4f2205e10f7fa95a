// The closest hit of a ray in a Bullet world. Boxes, alone or in compounds (bodies and
// the static regions), are hit exactly by a slab test; other shapes go through Bullet's
// GJK ray test. Bullet's own sub-simplex test is faster but loses rays against the large
// boxes a county is built from, and its GJK test is several times slower than a slab
// test for the boxes the wheels meet most. Internal to the physics world.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <vector>

class btCollisionObject;
class btCollisionShape;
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

/// The shapes round groups of short rays (the wheels of a vehicle and its trailer),
/// gathered with one query of the broadphase per group, so that each ray then tests only
/// the few shapes of its group: a broadphase walk per ray was most of what a wheel cost.
/// Compounds (the static regions, bodies) are gathered child by child. A ray finds the
/// same closest hit as `closestRayHit` as long as it lies inside its group's bounds and
/// nothing moved since the gathering.
class RayNeighbourhood {
  public:
    void clear();
    /// Gathers what `filter` accepts whose bounds meet [lo, hi]; returns the group's index.
    int gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
               const RayFilter& filter, RayStack& stack);
    /// The closest hit between `from` and `to` among group `group`'s shapes that `filter`
    /// accepts.
    bool closestHit(int group, const btVector3& from, const btVector3& to, const RayFilter& filter,
                    RayStack& stack, RayQueryHit& out) const;
    /// Shapes held by a group (tests and diagnostics).
    int pieceCount(int group) const;

  private:
    struct Piece {
        const btCollisionObject* object;
        const btCollisionShape* shape;
        btTransform pose;
        btVector3 bounds[2];
        int child;
    };
    struct Group {
        int begin, end;
    };
    void addPiece(const btCollisionObject& object, const btCollisionShape& shape,
                  const btTransform& pose, int child, const btVector3& lo, const btVector3& hi);
    std::vector<Piece> pieces_;
    std::vector<Group> groups_;
    RayStack childStack_; // for compounds met while the broadphase walk uses the other
    friend struct NeighbourhoodGatherer;
};

} // namespace engine
