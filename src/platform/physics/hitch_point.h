// The point of a joint whose three linear axes are locked (the trailer hitch): the two
// bodies' anchor points are held together, and nothing else. Its three rows are laid
// along directions that do not disturb one another (conjugate under the two bodies'
// combined response at the point), so one pass of the solver meets the point exactly.
// A hitch with nothing else pushing on either body (no contact, no other constraint) does
// not join the solver at all: once the solver has put the step's forces into the bodies'
// velocities, one impulse at the point, worked out from the bodies' combined response
// there, gives the same answer as that one pass, without the solver's rows. With a contact
// or another constraint on either body the rows take all iterations as usual.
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

    /// Nothing else acts on the bodies this step: the impulse at the point that makes the
    /// anchors move together (closing the share of the gap) is applied to the bodies'
    /// velocities directly.
    void solveAlone(btScalar stepSeconds);
    /// True when the last step solved this point alone, outside the solver's rows.
    bool solvedAlone() const { return solvedAlone_; }
    void setSolvedAlone(bool alone) { solvedAlone_ = alone; }

  private:
    btVector3 pivotInA_, pivotInB_;
    btScalar erp_;
    bool solvedAlone_ = false;
};

/// Bullet's sequential impulse solver, which takes out of a group each hitch point alone
/// on its bodies there and solves it after the rest.
class HitchAwareSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

  private:
    // Kept between steps so a step allocates nothing.
    btAlignedObjectArray<btTypedConstraint*> others_;
    btAlignedObjectArray<HitchPoint*> alone_;
};

} // namespace engine
