/*
 * Runs the joint through physics steps to check when it holds, when it lets go and how its swing
 * limits act. SetUp hangs a 10 kg box under a kinematic anchor but leaves connectedBody empty, so
 * a test that wants the box held must connect it first. The tests then step the world, shove the
 * box and read back its angles, its height and the connected state. A helper builds further
 * pendulums through the same fixture calls, so several can swing in one world.
 */
#include "physics_fixture.h"
#include "platform/physics/configurable_joint.h"

namespace haulroad_test {
namespace {

using engine::Vec3;

// A box hanging from a fixed kinematic anchor by a joint at its top.
class JointTest : public PhysicsFixture {
  public:
    void SetUp() override {
        auto* anchor = box("Anchor", Vec3(0, 10, 0), Vec3(0.2f, 0.2f, 0.2f));
        anchorBody = body(anchor, 1, true);
        bob = box("Bob", Vec3(0, 8, 0), Vec3(0.5f, 2, 0.5f));
        bobBody = body(bob, 10);
        joint = bob->addComponent<engine::ConfigurableJoint>();
        joint->anchor = Vec3(0, 1, 0); // its top end, held where it is now: 1 m below the anchor
        joint->angularXMotion = engine::JointMotion::Limited;
        joint->angularXLimit = 30;
        joint->angularZMotion = engine::JointMotion::Limited;
        joint->angularZLimit = 30;
        joint->angularYMotion = engine::JointMotion::Free;
    }
    engine::RigidBody* anchorBody = nullptr;
    engine::RigidBody* bobBody = nullptr;
    engine::GameObject* bob = nullptr;
    engine::ConfigurableJoint* joint = nullptr;
};

TEST_F(JointTest, WithoutAConnectedBodyNothingHolds) {
    // 25 steps of 0.02 s make half a second, in which a free fall under normal gravity covers
    // about 1.2 m: from 8 to below 7.
    step(25);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_LT(bob->transform().position().y, 7.0f);
}

TEST_F(JointTest, AConnectedBodyHoldsAndClearingItLetsGo) {
    joint->connectedBody = anchorBody;
    step(50);
    EXPECT_TRUE(joint->isConnected());
    EXPECT_NEAR(bob->transform().position().y, 8.0f, 0.05f);
    joint->connectedBody = nullptr;
    step(25);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_LT(bob->transform().position().y, 7.0f);
}

TEST_F(JointTest, LimitedAxesStopTheSwingFreeAxesDoNot) {
    joint->connectedBody = anchorBody;
    step();
    // A hard shove sideways: the swing stops near the 30° limit.
    bobBody->addImpulse(Vec3(200, 0, 0));
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        // A shove along x swings the box about z, so z is the angle to watch.
        widest = std::max(widest, std::fabs(joint->currentAngles().z));
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 36.0f);
    // A spin about the joint's vertical axis is free.
    bobBody->setAngularVelocity(Vec3(0, 3, 0));
    step(20);
    EXPECT_GT(std::fabs(bobBody->angularVelocity().y), 1.0f);
}

// Another pendulum like the fixture's, hanging `x` metres aside, with its own side limits.
struct Pendulum {
    engine::RigidBody* bob = nullptr;
    engine::ConfigurableJoint* joint = nullptr;
};
Pendulum pendulum(PhysicsFixture& f, float x, float limit) {
    auto* anchor = f.box("Anchor", Vec3(x, 10, 0), Vec3(0.2f, 0.2f, 0.2f));
    auto* bob = f.box("Bob", Vec3(x, 8, 0), Vec3(0.5f, 2, 0.5f));
    // Braced initialisers run left to right, so the body is added before the joint, as in SetUp.
    Pendulum p{f.body(bob, 10), bob->addComponent<engine::ConfigurableJoint>()};
    p.joint->anchor = Vec3(0, 1, 0);
    p.joint->angularXMotion = p.joint->angularZMotion = engine::JointMotion::Limited;
    p.joint->angularXLimit = p.joint->angularZLimit = limit;
    p.joint->connectedBody = f.body(anchor, 1, true);
    return p;
}

TEST_F(JointTest, ASwingThatStaysInsideItsLimitsMovesAsIfThereWereNone) {
    joint->connectedBody = anchorBody;
    // Stands 20 m aside, clear of the fixture's box, with limits so wide that the swing cannot
    // come near them.
    const Pendulum wide = pendulum(*this, 20, 80);
    step();
    // About 10 degrees out and back: the 30 degree limits are never reached.
    bobBody->addImpulse(Vec3(10, 0, 0));
    wide.bob->addImpulse(Vec3(10, 0, 0));
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        step();
        const float angle = joint->currentAngles().z;
        widest = std::max(widest, std::fabs(angle));
        // Compared at every step and not just at the end, so a limit that pushes before it is
        // reached fails at the step where it does so.
        ASSERT_NEAR(angle, wide.joint->currentAngles().z, 0.05f) << "step " << i;
    }
    EXPECT_GT(widest, 8.0f);
    EXPECT_LT(widest, 25.0f);
}

TEST_F(JointTest, HoweverHardTheShoveTheSwingStopsAtItsLimit) {
    for (float shove : {200.0f, 600.0f, 1500.0f, 4000.0f}) {
        SCOPED_TRACE(shove);
        // Pendulums of earlier rounds stay in the world, so each gets its own place: shoves of
        // 200, 600, 1500 and 4000 stand at x = 20, 60, 150 and 400.
        const Pendulum p = pendulum(*this, shove / 10.0f, 30);
        step();
        // The half share along z loads the x limit as well as the z limit, so the larger of both
        // angles is taken below.
        p.bob->addImpulse(Vec3(shove, 0, shove * 0.5f));
        float widest = 0;
        for (int i = 0; i < 100; ++i) {
            step();
            const Vec3 a = p.joint->currentAngles();
            widest = std::max({widest, std::fabs(a.x), std::fabs(a.z)});
        }
        EXPECT_GT(widest, 20.0f);
        EXPECT_LT(widest, 38.0f);
    }
}

// connectedBody is not cleared here: the joint itself has to notice that the body is gone, report
// no connection and let the box fall.
TEST_F(JointTest, DestroyingTheConnectedBodyLeavesTheJointSafe) {
    joint->connectedBody = anchorBody;
    step(5);
    world.destroy(anchorBody->gameObject());
    step(25);
    EXPECT_FALSE(joint->isConnected());
    EXPECT_LT(bob->transform().position().y, 7.5f);
}

} // namespace
} // namespace haulroad_test
