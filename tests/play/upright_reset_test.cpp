// The upright reset in the real gameplay scene: offered when the truck is stuck or tipped
// over, used by its button or the R key, and it leaves the level's own recovery alone.
#include <gtest/gtest.h>

#include "level_run.h"
#include "platform/core/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/route.h"
#include "platform/vehicle/upright_reset.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/recovery.h"

using namespace testing_support;

namespace {

// Each test gets its own level run. A failed ASSERT in SetUp keeps the test body from running, so
// the bodies use truck and reset without null checks.
struct UprightFixture : ::testing::Test {
    LevelRun run{0};
    engine::UprightReset* reset = nullptr;
    engine::GameObject* truck = nullptr;
    void SetUp() override {
        ASSERT_EQ(run.error, "");
        run.closeObjective();
        truck = run.truck();
        ASSERT_NE(truck, nullptr);
        reset = truck->getComponent<engine::UprightReset>();
        ASSERT_NE(reset, nullptr);
        // Half a second for the truck to settle, so the tests start from a standing truck.
        run.g.frames(30);
    }
    bool buttonShown() { return run.g.active("Canvas/Upright"); }
    // The key is down for one frame and up for the next, so a later call counts as a fresh press.
    void pressR() {
        run.g.world->input().setKey("r", true);
        run.g.frames(1);
        run.g.world->input().setKey("r", false);
        run.g.frames(1);
    }
    /// The direction of the level's route nearest the truck, on the ground.
    engine::Vec3 routeHeading() {
        // Finds the route point nearest the truck and returns the flattened, unit-length direction
        // to the point after it. The route needs at least two points.
        auto* route = run.g.world->findObjectOfType<engine::Route>();
        const auto points = route->positions();
        const engine::Vec3 at = truck->transform().position();
        std::size_t best = 0;
        // The last point is left out so that points[best + 1] exists: with 5 points, best is at
        // most 3.
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (glm::length(points[i] - at) < glm::length(points[best] - at)) best = i;
        engine::Vec3 d = points[best + 1] - points[best];
        d.y = 0;
        return glm::normalize(d);
    }
};

} // namespace

TEST_F(UprightFixture, ATruckOnItsSideIsOfferedTheResetAndRPutsItOnItsWheelsAlongTheRoad) {
    EXPECT_FALSE(buttonShown()) << "nothing to offer on a truck standing at the start";
    const auto* safe = truck->getComponent<game::resetpoint>();
    // Kept from before the fall, to show at the end that the reset did not touch this flag.
    const bool safeBefore = safe->CloestTransform.set;
    // Thrown onto its side across the road.
    auto* body = truck->getComponent<engine::RigidBody>();
    // Kinematic only while the pose is written; no frame runs in between, so the simulation picks
    // the body up from the new pose.
    body->isKinematic = true;
    truck->transform().setPositionAndRotation(
        truck->transform().position() + engine::Vec3(0, 2, 0),
        engine::quatFromEulerDegrees(engine::Vec3(0, 70, 90)));
    body->isKinematic = false;
    // With the 90 frames below, this brackets the delay: no button after half a second on its
    // side, but one by two seconds.
    run.g.frames(30);
    EXPECT_FALSE(buttonShown()) << "not before it has lain there a moment";
    run.g.frames(90);
    ASSERT_TRUE(buttonShown());
    pressR();
    EXPECT_FALSE(buttonShown());
    run.g.frames(90); // lands on its springs
    // The y of the up vector is the cosine of the tilt, so 0.97 allows about 14 degrees. The
    // heading limit of 0.95 allows about 18.
    EXPECT_GT(truck->transform().up().y, 0.97f) << "on its wheels";
    engine::Vec3 f = truck->transform().forward();
    f.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(f), routeHeading()), 0.95f) << "facing along the road";
    EXPECT_LT(truck->transform().position().y, 3.0f) << "on the road, not dropped from the sky";
    EXPECT_EQ(safe->CloestTransform.set, safeBefore) << "the safe points are the level's own";
    EXPECT_EQ(run.outcome(), Outcome::Running);
}

TEST_F(UprightFixture, HeldThrottleAgainstAWallForAFewSecondsOffersTheButtonWhichResets) {
    const engine::Transform& t = truck->transform();
    engine::GameObject* wall = run.g.world->createObject("Blocker");
    // Placed 5 units ahead and turned with the truck, so its 12-unit width lies square across the
    // way forward.
    wall->transform().setPositionAndRotation(
        t.position() + t.forward() * 5.0f + engine::Vec3(0, 1, 0), t.rotation());
    wall->addComponent<engine::BoxCollider>()->size = engine::Vec3(12, 6, 1);
    run.g.world->input().setAxis("throttle", 1);
    run.g.frames(60);
    EXPECT_FALSE(buttonShown()) << "pressing on for a second is driving";
    run.g.frames(4 * 60);
    ASSERT_TRUE(buttonShown()) << "stuck for a few seconds with the throttle held";
    // Released before the reset, so the truck is not driven into the wall again while it settles.
    run.g.world->input().setAxis("throttle", 0);
    reset->upright(); // the button's operation
    EXPECT_FALSE(buttonShown());
    run.g.frames(60);
    EXPECT_GT(t.up().y, 0.97f);
}
