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
        widest = std::max(widest, std::fabs(joint->currentAngles().z));
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 36.0f);
    // A spin about the joint's vertical axis is free.
    bobBody->setAngularVelocity(Vec3(0, 3, 0));
    step(20);
    EXPECT_GT(std::fabs(bobBody->angularVelocity().y), 1.0f);
}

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
