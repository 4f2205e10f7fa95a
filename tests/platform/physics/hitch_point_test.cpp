// The hitch point of a joint with its linear axes locked: solved by one impulse of its own
// when nothing else acts on its bodies, with all the solver's iterations when something does.
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "physics_fixture.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/hitch_point.h"

namespace haulroad_test {
namespace {

using engine::Vec3;

// A truck-sized box towing a trailer-sized box by a hitch between them.
class HitchPointTest : public PhysicsFixture {
  public:
    void build(bool gravity) {
        truck = body(box("Truck", Vec3(0, 5, 0), Vec3(2.5f, 2.0f, 4.0f)), 8000, false, gravity);
        trailerObject = box("Trailer", Vec3(0.3f, 5.4f, -9.0f), Vec3(2.5f, 2.6f, 9.0f));
        trailer = body(trailerObject, 6000, false, gravity);
        joint = trailerObject->addComponent<engine::ConfigurableJoint>();
        joint->anchor = Vec3(-0.3f, -1.0f, 6.3f); // the kingpin, ahead of and below the box
        // Pitch and roll free (short of the constraint's 85 degrees): no angular limit joins
        // the solve, only the point.
        joint->angularXMotion = joint->angularZMotion = engine::JointMotion::Free;
        step();
    }
    Vec3 anchorInWorld() const { return trailerObject->transform().transformPoint(joint->anchor); }
    // How fast the two bodies' points at the hitch move apart.
    float slip(const Vec3& at) const {
        return glm::length(truck->pointVelocity(at) - trailer->pointVelocity(at));
    }
    // The hitch among the world's constraints (the joint's own constraint has no user type).
    const engine::HitchPoint* hitch() const {
        btDiscreteDynamicsWorld& w = physics->bulletWorld();
        for (int i = 0; i < w.getNumConstraints(); ++i)
            if (w.getConstraint(i)->getUserConstraintType() != -1)
                return static_cast<const engine::HitchPoint*>(w.getConstraint(i));
        return nullptr;
    }

    engine::RigidBody* truck = nullptr;
    engine::RigidBody* trailer = nullptr;
    engine::GameObject* trailerObject = nullptr;
    engine::ConfigurableJoint* joint = nullptr;
};

struct Motion {
    Vec3 truckVelocity, truckSpin, trailerVelocity, trailerSpin;
};

// In free flight the hitch is alone on its bodies: its own impulse must meet the point
// exactly, however the bodies tumble (a wrong response at the point would leave metres per
// second of slip). Met means: at the step's start pose the
// hitch's two points move together but for the share of the gap closed per step.
TEST_F(HitchPointTest, AloneOnePassMeetsThePointExactly) {
    const Motion cases[] = {
        {Vec3(0, 0, 8), Vec3(0), Vec3(0, 0, -2), Vec3(0)},
        {Vec3(3, 1, 8), Vec3(0.5f, 2, -0.3f), Vec3(-2, 0, 1), Vec3(0, -1, 0.4f)},
        {Vec3(-4, 2, 0), Vec3(0, 0, 3), Vec3(5, -3, 2), Vec3(2, 0.5f, 0)},
    };
    build(false);
    joint->connectedBody = truck;
    step();
    const Vec3 onTruck = truck->transform().inverseTransformPoint(anchorInWorld());
    const float closedPerSecond = joint->limitStiffness / engine::GameTime::kFixedStep;
    for (const Motion& m : cases) {
        SCOPED_TRACE(glm::length(m.truckVelocity - m.trailerVelocity));
        truck->setVelocity(m.truckVelocity);
        truck->setAngularVelocity(m.truckSpin);
        trailer->setVelocity(m.trailerVelocity);
        trailer->setAngularVelocity(m.trailerSpin);
        const Vec3 onTrailerArm = anchorInWorld() - trailer->worldCenterOfMass();
        const Vec3 onTruckArm =
            truck->transform().transformPoint(onTruck) - truck->worldCenterOfMass();
        const Vec3 gap = truck->transform().transformPoint(onTruck) - anchorInWorld();
        ASSERT_GT(slip(anchorInWorld()), 2.0f);
        step();
        ASSERT_NE(hitch(), nullptr);
        EXPECT_TRUE(hitch()->solvedAlone());
        const Vec3 apart = trailer->pointVelocity(trailer->worldCenterOfMass() + onTrailerArm) -
                           truck->pointVelocity(truck->worldCenterOfMass() + onTruckArm);
        EXPECT_LT(glm::length(apart - gap * closedPerSecond), 0.01f);
    }
}

// On the ground the bodies' contacts and the hitch push on the same bodies: the hitch
// joins the solver's rows for every iteration, and holds while the truck drags the trailer
// along.
TEST_F(HitchPointTest, WithContactsOnItsBodiesItTakesEveryIterationAndHolds) {
    box("Ground", Vec3(0, 3, -10), Vec3(40, 2, 60)); // top at 4: under the truck's wheels' place
    build(true);
    step(30); // both settle on the ground
    joint->connectedBody = truck;
    step();
    const Vec3 onTruck = truck->transform().inverseTransformPoint(anchorInWorld());
    const Vec3 start = trailer->transform().position();
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        truck->setVelocity(Vec3(0, truck->velocity().y, 6));
        step();
        widest = std::max(
            widest, glm::length(anchorInWorld() - truck->transform().transformPoint(onTruck)));
    }
    ASSERT_NE(hitch(), nullptr);
    EXPECT_FALSE(hitch()->solvedAlone());
    EXPECT_LT(widest, 0.02f);
    EXPECT_GT(trailer->transform().position().z - start.z, 3.0f); // dragged along
}

} // namespace
} // namespace haulroad_test
