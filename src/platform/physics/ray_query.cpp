/*
 * Finds the closest shape a ray meets in a Bullet world, either straight through the broadphase or
 * among shapes gathered beforehand round a box. Both routes end in the same caster, which runs its
 * own slab test on boxes, opens compounds into their children, leaves other shapes to Bullet and
 * keeps the nearest hit. For the gathered route, clear empties the store, gather flattens nearby
 * objects into world-space pieces and returns a group number, and closestHit casts at that group
 * without going back to the broadphase.
 */
#include "platform/physics/ray_query.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

/// Calls `fn` with the child index of every leaf of a compound's tree that a walk meets.
template <class Fn> struct EachLeaf : btDbvt::ICollide {
    explicit EachLeaf(Fn f) : fn(std::move(f)) {}
    // The leaves of a compound's tree carry the child's index; broadphase leaves carry a proxy
    // pointer instead, so this visitor does not suit them.
    void Process(const btDbvtNode* leaf) override { fn(leaf->dataAsInt); }
    Fn fn;
};

/// Precomputed inverse direction and signs, as Bullet's bounding-volume trees want them.
template <class Target> void setUpRay(Target& t, const btVector3& from, const btVector3& to) {
    // A ray from (0,2,0) to (0,0,0) gives the unit direction (0,-1,0), signs 0,1,0 and a limit of
    // 2. Because the direction is scaled to unit length, the limit is a distance, not a fraction.
    // A ray of no length skips the division and keeps a limit of 0.
    btVector3 dir = to - from;
    const btScalar length = dir.length();
    if (length > 0) dir /= length;
    for (int a = 0; a < 3; ++a) {
        // An axis the ray does not move along gets a huge inverse in place of a division by zero.
        t.m_rayDirectionInverse[a] = dir[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[a];
        t.m_signs[a] = t.m_rayDirectionInverse[a] < 0;
    }
    t.m_lambda_max = length;
}

// Carries one ray and its best hit so far. Bullet's broadphase can drive it through process, or a
// caller can pass shapes to testShape directly. It keeps a reference to the filter and the stack,
// so both must outlive it.
struct RayCaster : btBroadphaseRayCallback {
    RayCaster(const btVector3& from, const btVector3& to, const RayFilter& filter, RayStack& stack)
        : from_(from), to_(to), filter_(filter), stack_(stack) {
        // Has to be done before the broadphase walk, which reads the inverse direction, signs and
        // limit from this base class.
        setUpRay(*this, from, to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!filter_.accept(*object)) return true;
        // Child -1 marks a hit on the object's own shape rather than on a compound's child.
        testShape(*object, object->getCollisionShape(), object->getWorldTransform(), -1);
        return true;
    }

    void record(const btCollisionObject& object, int child, btScalar fraction,
                const btVector3& normal) {
        // Fractions run from 0 at the ray's start to 1 at its end for every kind of shape, so they
        // compare directly. On a tie the first hit recorded stays.
        if (fraction >= hit.fraction) return;
        hit.object = &object;
        hit.childIndex = child;
        hit.fraction = static_cast<float>(fraction);
        hit.normal = normal;
        found = true;
    }

    void testShape(const btCollisionObject& object, const btCollisionShape* shape,
                   const btTransform& pose, int child) {
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            testBox(object, static_cast<const btBoxShape&>(*shape), pose, child);
            return;
        // The child index is not passed on: the children report their own index within this
        // compound.
        case COMPOUND_SHAPE_PROXYTYPE:
            testCompound(object, static_cast<const btCompoundShape&>(*shape), pose);
            return;
        default:
            testOther(object, shape, pose, child);
            return;
        }
    }

    // Slab test in the box's own axes.
    void testBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose,
                 int child) {
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btVector3 o = pose.invXform(from_);
        // The transpose undoes the rotation, which holds only for a pose without scale. The
        // direction is left at full length, so the slab distances below come out as fractions of
        // the ray.
        const btVector3 d = pose.getBasis().transpose() * (to_ - from_);
        btScalar enter = -std::numeric_limits<btScalar>::infinity();
        btScalar leave = std::numeric_limits<btScalar>::infinity();
        int axis = -1;
        btScalar side = 0;
        // Narrows the stretch of ray lying between each pair of faces. With half extents of 1 and
        // a ray from (0,3,0) to (0,-1,0), x and z are skipped as parallel, y gives 1 and 0.5,
        // swapped to 0.5 and 1, so the ray enters at fraction 0.5 by the +y face.
        for (int a = 0; a < 3; ++a) {
            // Parallel to this pair of faces: the ray misses unless it starts between them, and
            // dividing by d would be meaningless.
            if (std::fabs(d[a]) < btScalar(1e-12)) {
                if (o[a] < -half[a] || o[a] > half[a]) return;
                continue;
            }
            btScalar t0 = (-half[a] - o[a]) / d[a];
            btScalar t1 = (half[a] - o[a]) / d[a];
            const btScalar faceSide = d[a] > 0 ? -1 : 1; // the face the ray comes in by
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) {
                enter = t0;
                axis = a;
                side = faceSide;
            }
            leave = std::min(leave, t1);
            if (enter > leave) return;
        }
        // A ray that starts inside a box does not hit it, as with Bullet's own tests: a
        // wheel sunk into a kerb must not read full compression and launch its truck.
        if (axis < 0 || enter < 0 || enter > 1) return;
        btVector3 local(0, 0, 0);
        local[axis] = side;
        record(object, child, enter, pose.getBasis() * local);
    }

    void testCompound(const btCollisionObject& object, const btCompoundShape& compound,
                      const btTransform& pose) {
        const btDbvt* tree = compound.getDynamicAabbTree();
        if (!tree) {
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                testShape(object, compound.getChildShape(i), pose * compound.getChildTransform(i),
                          i);
            return;
        }
        EachLeaf leaves([&](int i) {
            testShape(object, compound.getChildShape(i), pose * compound.getChildTransform(i), i);
        });
        // The tree is in the compound's own axes.
        const btVector3 localFrom = pose.invXform(from_), localTo = pose.invXform(to_);
        // Only the fields setUpRay fills, since the walk takes them one by one. The leaves are
        // still tested with the world-space ray, so their fractions match those of other objects.
        struct LocalRay {
            btVector3 m_rayDirectionInverse;
            unsigned int m_signs[3];
            btScalar m_lambda_max;
        } ray;
        setUpRay(ray, localFrom, localTo);
        tree->rayTestInternal(tree->m_root, localFrom, localTo, ray.m_rayDirectionInverse,
                              ray.m_signs, ray.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0),
                              stack_, leaves);
    }

    void testOther(const btCollisionObject& object, const btCollisionShape* shape,
                   const btTransform& pose, int child) {
        // A fresh result for each shape: Bullet finds the closest hit on this shape alone, and
        // record weighs it against the others.
        btCollisionWorld::ClosestRayResultCallback result(from_, to_);
        result.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        // The pose is passed separately from the object, so a compound's child is tested where it
        // sits and not at its parent's origin.
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                        btTransform(btQuaternion::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(&object), shape, pose,
                                        result);
        if (result.hasHit())
            record(object, child, result.m_closestHitFraction,
                   result.m_hitNormalWorld.normalized());
    }

    btVector3 from_, to_;
    const RayFilter& filter_;
    RayStack& stack_;
    RayQueryHit hit;
    bool found = false;
};

// Boxes that merely touch count as meeting.
bool boundsMeet(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1,
                const btVector3& hi1) {
    return lo0.x() <= hi1.x() && lo1.x() <= hi0.x() && lo0.y() <= hi1.y() && lo1.y() <= hi0.y() &&
           lo0.z() <= hi1.z() && lo1.z() <= hi0.z();
}

} // namespace

// Walks the broadphase trees itself: Bullet's own box query builds its stack afresh on
// every call, and a driving step allocates nothing.
struct NeighbourhoodGatherer : btDbvt::ICollide {
    NeighbourhoodGatherer(RayNeighbourhood& into, const btVector3& lo, const btVector3& hi,
                          const RayFilter& filter)
        : into_(into), lo_(lo), hi_(hi), filter_(filter), childStack_(into.childStack_) {}

    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // What this filter refuses is lost to every ray cast at the group, so it must accept
        // anything a later ray's own filter might want.
        if (!filter_.accept(*object)) return;
        addShape(*object, *object->getCollisionShape(), object->getWorldTransform(), -1);
    }

    void addShape(const btCollisionObject& object, const btCollisionShape& shape,
                  const btTransform& pose, int child) {
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            addCompound(object, static_cast<const btCompoundShape&>(shape), pose);
            return;
        }
        btVector3 lo, hi;
        shape.getAabb(pose, lo, hi);
        // Tested again in world axes, because the tree walk over a turned compound uses a looser
        // box and lets in children that lie outside the query.
        if (boundsMeet(lo, hi, lo_, hi_)) into_.addPiece(object, shape, pose, child, lo, hi);
    }

    void addCompound(const btCollisionObject& object, const btCompoundShape& compound,
                     const btTransform& pose) {
        const btDbvt* tree = compound.getDynamicAabbTree();
        if (!tree || !tree->m_root) {
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                addChild(object, compound, pose, i);
            return;
        }
        // The query box in the compound's own axes (the tree is kept in them).
        const btVector3 centre = (lo_ + hi_) * btScalar(0.5), extent = (hi_ - lo_) * btScalar(0.5);
        const btMatrix3x3 toLocal = pose.getBasis().transpose();
        const btVector3 localCentre = pose.invXform(centre);
        // The absolute matrix gives a local box that encloses the turned query box. Half extents
        // (1,1,1) against a compound turned 45 degrees about y become about (1.41, 1, 1.41): too
        // many children may come through, but none that should is dropped.
        const btVector3 localExtent = toLocal.absolute() * extent;
        EachLeaf leaves([&](int i) { addChild(object, compound, pose, i); });
        // A stack of its own: the broadphase walk that found this compound is using the
        // other one right now.
        tree->collideTVNoStackAlloc(
            tree->m_root,
            btDbvtVolume::FromMM(localCentre - localExtent, localCentre + localExtent), childStack_,
            leaves);
    }

    void addChild(const btCollisionObject& object, const btCompoundShape& compound,
                  const btTransform& pose, int i) {
        addShape(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
    }

    RayNeighbourhood& into_;
    btVector3 lo_, hi_;
    const RayFilter& filter_;
    RayStack& childStack_;
};

// Group numbers handed out earlier mean nothing after this, so gather again before casting.
void RayNeighbourhood::clear() {
    pieces_.clear();
    groups_.clear();
}

void RayNeighbourhood::addPiece(const btCollisionObject& object, const btCollisionShape& shape,
                                const btTransform& pose, int child, const btVector3& lo,
                                const btVector3& hi) {
    // Keeps bare pointers to the object and shape, which must stay alive until the last cast. The
    // pose is the one at gathering, so an object that moves afterwards is still hit at its old
    // place.
    pieces_.push_back(Piece{&object, &shape, pose, {lo, hi}, child});
}

// Each call appends its pieces and records their range. If a first call finds 3 pieces and a
// second 2, they return groups 0 and 1 with ranges 0 to 3 and 3 to 5, ends excluded. A call that
// finds nothing still returns a valid, empty group.
int RayNeighbourhood::gather(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                             const RayFilter& filter, RayStack& stack) {
    const int begin = static_cast<int>(pieces_.size());
    // The cast is unchecked: the world must have been built with a btDbvtBroadphase.
    auto* broadphase = static_cast<btDbvtBroadphase*>(world.getBroadphase());
    NeighbourhoodGatherer gatherer(*this, lo, hi, filter);
    const btDbvtVolume volume = btDbvtVolume::FromMM(lo, hi);
    // The broadphase keeps separate trees for moving and resting proxies, and both are searched.
    for (btDbvt& set : broadphase->m_sets)
        if (set.m_root) set.collideTVNoStackAlloc(set.m_root, volume, stack, gatherer);
    groups_.push_back(Group{begin, static_cast<int>(pieces_.size())});
    return static_cast<int>(groups_.size()) - 1;
}

int RayNeighbourhood::pieceCount(int group) const {
    const Group& g = groups_[static_cast<std::size_t>(group)];
    return g.end - g.begin;
}

// The group must come from a gather since the last clear; it is not range checked. On a miss, out
// is left untouched.
bool RayNeighbourhood::closestHit(int group, const btVector3& from, const btVector3& to,
                                  const RayFilter& filter, RayStack& stack,
                                  RayQueryHit& out) const {
    RayCaster caster(from, to, filter, stack);
    const Group& g = groups_[static_cast<std::size_t>(group)];
    const btCollisionObject* last = nullptr;
    bool accepted = false;
    // Pieces lie in gathering order, not by distance, so a hit cannot end the loop early.
    for (int i = g.begin; i < g.end; ++i) {
        const Piece& p = pieces_[static_cast<std::size_t>(i)];
        // A compound's children lie side by side: its filter verdict is asked once.
        if (p.object != last) {
            last = p.object;
            accepted = filter.accept(*p.object);
        }
        if (!accepted) continue;
        btScalar enter = 0;
        // Cheap rejection on the piece's world bounds before the exact shape test, using the
        // distances set up in the caster.
        if (!btRayAabb2(from, caster.m_rayDirectionInverse, caster.m_signs, p.bounds, enter, 0,
                        caster.m_lambda_max))
            continue;
        caster.testShape(*p.object, p.shape, p.pose, p.child);
    }
    if (!caster.found) return false;
    out = caster.hit;
    return true;
}

bool closestRayHit(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                   const RayFilter& filter, RayStack& stack, RayQueryHit& out) {
    RayCaster caster(from, to, filter, stack);
    // Calls process on the caster for each object whose broadphase bounds the ray meets; the hits
    // build up in the caster, and out is written only if there is one.
    world.getBroadphase()->rayTest(from, to, caster);
    if (!caster.found) return false;
    out = caster.hit;
    return true;
}

} // namespace engine
