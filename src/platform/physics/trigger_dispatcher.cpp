/*
 * Chooses the collision algorithm for each pair of objects and supplies a cheap box-box test for
 * triggers. When findAlgorithm() sees two boxes with a trigger among them, it builds a
 * BoxOverlapAlgorithm, whose processCollision() asks boxSeparation() for the depth and normal and
 * writes at most one contact point. The algorithm holds its manifold from construction to
 * destruction, while the point inside is rebuilt on every call.
 */
#include "platform/physics/trigger_dispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <cmath>
#include <new>

#include "platform/physics/static_region_algorithm.h"

namespace engine {

namespace {

// One point while the boxes overlap, none while they are apart; nothing is kept between
// steps, as with Bullet's own box-box test.
class BoxOverlapAlgorithm : public btCollisionAlgorithm {
  public:
    BoxOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1)
        : btCollisionAlgorithm(ci) {
        // A pair the dispatcher filters out gets no manifold, and the null pointer turns the other
        // methods into no-ops.
        if (m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject()))
            manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(),
                                                     body1->getCollisionObject());
    }
    ~BoxOverlapAlgorithm() override {
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* result) override {
        if (!manifold_) return;
        // The result writes its points into this manifold, so it must be set before
        // addContactPoint(). Clearing comes before the early return below, so that boxes which
        // moved apart do not keep last step's point.
        result->setPersistentManifold(manifold_);
        manifold_->clearManifold();
        const auto* boxA = static_cast<const btBoxShape*>(body0->getCollisionShape());
        const auto* boxB = static_cast<const btBoxShape*>(body1->getCollisionShape());
        const btTransform& a = body0->getWorldTransform();
        const btTransform& b = body1->getWorldTransform();
        btVector3 normalOnB;
        // A btBoxShape stores its half extents less the margin; adding it back gives the box's
        // full size.
        const btScalar separation = boxSeparation(a, boxA->getHalfExtentsWithMargin(), b,
                                                  boxB->getHalfExtentsWithMargin(), normalOnB);
        if (separation > 0) return;
        // Midway between the centres: a trigger asks whether, not where.
        result->addContactPoint(normalOnB, (a.getOrigin() + b.getOrigin()) * btScalar(0.5),
                                separation);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // The whole motion is allowed: this algorithm never shortens a sweep.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_) manifolds.push_back(manifold_);
    }

  private:
    btPersistentManifold* manifold_ = nullptr;
};

bool isTrigger(const btCollisionObjectWrapper* w) {
    return (w->getCollisionObject()->getCollisionFlags() &
            btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

} // namespace

// Tries up to 15 axes and keeps the largest separation, which for overlapping boxes is the
// shallowest depth. Two aligned boxes with half extents of 1, B's centre 1.5 along x from A's,
// give about -0.5 on x and -2 on y and z: the result is about -0.5, with the normal along -x. The
// first axis showing a gap ends the search, so a positive result need not be the largest gap.
btScalar boxSeparation(const btTransform& a, const btVector3& halfA, const btTransform& b,
                       const btVector3& halfB, btVector3& normalOnB) {
    // The separating axis test: the faces of both boxes and the nine edge crossings.
    const btMatrix3x3& ra = a.getBasis();
    const btMatrix3x3& rb = b.getBasis();
    btVector3 axisA[3], axisB[3];
    for (int i = 0; i < 3; ++i) {
        axisA[i] = ra.getColumn(i);
        axisB[i] = rb.getColumn(i);
    }
    // B's axes and centre in A's axes; a tiny bias keeps near-parallel edges from
    // reading as a gap.
    btScalar r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axisA[i].dot(axisB[j]);
            absR[i][j] = std::fabs(r[i][j]) + btScalar(1e-6);
        }
    const btVector3 d = b.getOrigin() - a.getOrigin();
    const btScalar t[3] = {d.dot(axisA[0]), d.dot(axisA[1]), d.dot(axisA[2])};

    btScalar best = -BT_LARGE_FLOAT;
    // `along` is where B's centre lies from A's on `axis`: the normal on B points back.
    auto consider = [&](btScalar separation, const btVector3& axis, btScalar along) {
        // Equal separations keep the earlier axis, so faces win ties over edges. True is returned
        // only for a real gap; touching at 0 goes on.
        if (separation <= best) return false;
        best = separation;
        normalOnB = along > 0 ? -axis : axis;
        return separation > 0;
    };
    for (int i = 0; i < 3; ++i) {
        const btScalar extentB =
            halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (consider(std::fabs(t[i]) - (halfA[i] + extentB), axisA[i], t[i])) return best;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar extentA =
            halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        // t is in A's axes, and column j of r is B's axis j in those same axes, so this projects
        // the centre offset onto B's axis.
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (consider(std::fabs(along) - (extentA + halfB[j]), axisB[j], along)) return best;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btVector3 axis = axisA[i].cross(axisB[j]);
            const btScalar length = axis.length();
            if (length < btScalar(1e-5)) continue; // parallel edges: the faces decide
            // The axis is perpendicular to A's edge i and B's edge j, so those two half extents
            // add nothing and two terms remain for each box.
            const btScalar extentA = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const btScalar extentB = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            // The cross product is only as long as the sine of the angle between the edges.
            // Undivided, a depth of 0.2 at length 0.5 would read as -0.1 and could wrongly beat a
            // face axis at -0.15. The sign of `along` needs no scaling.
            if (consider((std::fabs(along) - (extentA + extentB)) / length, axis / length, along))
                return best;
        }
    }
    // No axis showed a gap, so this is zero or negative.
    return best;
}

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    // The box test takes a manifold of its own, so a pair that arrives with a shared one is left
    // to the branches below.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && !sharedManifold &&
        body0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        body1->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        (isTrigger(body0) || isTrigger(body1))) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = this;
        ci.m_manifold = nullptr;
        // Bullet ends an algorithm by calling its destructor and handing the memory back to the
        // dispatcher, so the memory must come from there and the object is built in place.
        void* memory = allocateCollisionAlgorithm(sizeof(BoxOverlapAlgorithm));
        return new (memory) BoxOverlapAlgorithm(ci, body0, body1);
    }
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && StaticRegionAlgorithm::handles(body0, body1)) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = this;
        // Unlike the box test, this algorithm is passed the caller's manifold, which may be null.
        ci.m_manifold = sharedManifold;
        void* memory = allocateCollisionAlgorithm(sizeof(StaticRegionAlgorithm));
        return new (memory) StaticRegionAlgorithm(ci, body0, body1);
    }
    return btCollisionDispatcher::findAlgorithm(body0, body1, sharedManifold, queryType);
}

} // namespace engine
