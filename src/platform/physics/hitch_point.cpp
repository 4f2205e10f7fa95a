#include "platform/physics/hitch_point.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

namespace {

constexpr int kHitchPointType = 0x484954; // user constraint type of a HitchPoint

// How the velocity of a body's point at `r` from its centre of mass answers an impulse
// there: inverse mass plus the turn it gives the body.
btMatrix3x3 pointResponse(const btRigidBody& body, const btVector3& r) {
    const btMatrix3x3& inverseInertia = body.getInvInertiaTensorWorld();
    const btScalar inverseMass = body.getInvMass();
    btVector3 columns[3];
    for (int k = 0; k < 3; ++k) {
        btVector3 e(0, 0, 0);
        e[k] = 1;
        columns[k] = e * inverseMass + (inverseInertia * r.cross(e)).cross(r);
    }
    return btMatrix3x3(columns[0].x(), columns[1].x(), columns[2].x(), columns[0].y(),
                       columns[1].y(), columns[2].y(), columns[0].z(), columns[1].z(),
                       columns[2].z());
}

bool unitFactors(const btRigidBody& body) {
    const btVector3 one(1, 1, 1);
    return body.getLinearFactor() == one && body.getAngularFactor() == one;
}

} // namespace

HitchPoint::HitchPoint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA,
                       const btVector3& pivotInB, btScalar erp)
    : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a, b), pivotInA_(pivotInA), pivotInB_(pivotInB),
      erp_(erp) {
    setUserConstraintType(kHitchPointType);
}

void HitchPoint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = 3;
    info->nub = 3;
}

void HitchPoint::getInfo2(btConstraintInfo2* info) {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const btVector3 ra = ta.getBasis() * pivotInA_;
    const btVector3 rb = tb.getBasis() * pivotInB_;
    const btVector3 gap = (tb.getOrigin() + rb) - (ta.getOrigin() + ra);
    // The anchors' relative velocity answers an impulse along n by K n. Rows along
    // K-conjugate directions (Gram-Schmidt in K's inner product) leave each other's
    // velocities alone, so solving each once solves all three.
    const btMatrix3x3 k = pointResponse(m_rbA, ra) + pointResponse(m_rbB, rb);
    btVector3 rows[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    btVector3 kRows[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < i; ++j) {
            const btScalar norm = rows[j].dot(kRows[j]);
            if (norm > SIMD_EPSILON) rows[i] -= rows[j] * (rows[i].dot(kRows[j]) / norm);
        }
        kRows[i] = k * rows[i];
    }
    const btScalar push = info->fps * erp_;
    for (int i = 0; i < 3; ++i) {
        const int s = i * info->rowskip;
        const btVector3& n = rows[i];
        const btVector3 angularA = ra.cross(n), angularB = -rb.cross(n);
        for (int c = 0; c < 3; ++c) {
            info->m_J1linearAxis[s + c] = n[c];
            info->m_J1angularAxis[s + c] = angularA[c];
            info->m_J2linearAxis[s + c] = -n[c];
            info->m_J2angularAxis[s + c] = angularB[c];
        }
        info->m_constraintError[s] = push * gap.dot(n);
    }
}

void HitchPoint::solveAlone(btScalar stepSeconds) {
    solvedAlone_ = true;
    if (stepSeconds <= 0) return;
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    const btTransform& tb = m_rbB.getCenterOfMassTransform();
    const btVector3 ra = ta.getBasis() * pivotInA_;
    const btVector3 rb = tb.getBasis() * pivotInB_;
    const btVector3 gap = (tb.getOrigin() + rb) - (ta.getOrigin() + ra);
    // Neither body can move: there is nothing to hold. With either free the response at
    // the point (its inverse mass and more) can be inverted.
    if (m_rbA.getInvMass() == 0 && m_rbB.getInvMass() == 0) return;
    const btMatrix3x3 k = pointResponse(m_rbA, ra) + pointResponse(m_rbB, rb);
    // A's anchor moves toward B's by the share of the gap closed per step, as the rows
    // would have it; the impulse acts on A at the point and back on B.
    const btVector3 apart = m_rbA.getVelocityInLocalPoint(ra) - m_rbB.getVelocityInLocalPoint(rb);
    const btVector3 impulse = k.inverse() * (gap * (erp_ / stepSeconds) - apart);
    m_rbA.applyImpulse(impulse, ra);
    m_rbB.applyImpulse(-impulse, rb);
}

btScalar HitchAwareSolver::solveGroup(btCollisionObject** bodies, int numBodies,
                                      btPersistentManifold** manifolds, int numManifolds,
                                      btTypedConstraint** constraints, int numConstraints,
                                      const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                      btDispatcher* dispatcher) {
    alone_.resize(0);
    others_.resize(0);
    for (int h = 0; h < numConstraints; ++h) {
        btTypedConstraint* hitch = constraints[h];
        if (hitch->getUserConstraintType() != kHitchPointType || !hitch->isEnabled()) {
            others_.push_back(hitch);
            continue;
        }
        const btCollisionObject* a = &hitch->getRigidBodyA();
        const btCollisionObject* b = &hitch->getRigidBodyB();
        auto touches = [&](const btCollisionObject* o) { return o == a || o == b; };
        bool alone = unitFactors(hitch->getRigidBodyA()) && unitFactors(hitch->getRigidBodyB());
        for (int m = 0; m < numManifolds && alone; ++m)
            if (manifolds[m]->getNumContacts() > 0 &&
                (touches(manifolds[m]->getBody0()) || touches(manifolds[m]->getBody1())))
                alone = false;
        for (int c = 0; c < numConstraints && alone; ++c) {
            const btTypedConstraint* other = constraints[c];
            if (c == h || !other->isEnabled()) continue;
            if (touches(&other->getRigidBodyA()) || touches(&other->getRigidBodyB())) alone = false;
        }
        auto* point = static_cast<HitchPoint*>(hitch);
        point->setSolvedAlone(false);
        if (alone)
            alone_.push_back(point);
        else
            others_.push_back(hitch);
    }
    if (alone_.size() == 0)
        return btSequentialImpulseConstraintSolver::solveGroup(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer, dispatcher);
    // The solver writes the step's forces into the bodies' velocities; the points alone
    // on their bodies then take them from there.
    const btScalar residual = btSequentialImpulseConstraintSolver::solveGroup(
        bodies, numBodies, manifolds, numManifolds, others_.size() ? &others_[0] : nullptr,
        others_.size(), info, debugDrawer, dispatcher);
    for (int i = 0; i < alone_.size(); ++i)
        alone_[i]->solveAlone(info.m_timeStep);
    return residual;
}

} // namespace engine
