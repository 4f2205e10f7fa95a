// The point of a joint whose three linear axes are locked (the trailer hitch): the two
// bodies' anchor points are held together, and nothing else. Its three rows are laid
// along directions that do not disturb one another (conjugate under the two bodies'
// combined response at the point), so one pass of the solver meets the point exactly: a
// hitch with nothing else pushing on either body is solved once per step, not on every
// iteration, and the solver stops as soon as no row has anything left to do. With a
// contact or another constraint on either body the rows take all iterations as usual.
// Internal to the physics world.
#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine {

class HitchPoint : public btTypedConstraint {
  public:
    /// Holds `pivotInA` (in A's centre-of-mass frame) on `pivotInB` (in B's); `erp` is the
    /// share of a gap closed per step.
    HitchPoint(btRigidBody& a, btRigidBody& b, const btVector3& pivotInA, const btVector3& pivotInB,
               btScalar erp);

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    /// Set by the solver before each solve: nothing but this point acts on its bodies.
    void setSolvedAlone(bool alone) { alone_ = alone; }

  private:
    btVector3 pivotInA_, pivotInB_;
    btScalar erp_;
    bool alone_ = false;
};

/// Bullet's sequential impulse solver, telling each hitch point in a group whether it is
/// alone on its bodies there.
class HitchAwareSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;
};

} // namespace engine
