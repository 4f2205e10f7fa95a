// What the chase camera shows from behind a truck: it comes in front of a wall instead of
// seeing through it, looks back while the truck backs up, and swings into a turn.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/chase_camera.h"
#include "truck_fixture.h"

namespace haulroad_test {
namespace {

engine::ChaseCamera* chaseOf(TruckWorld& t) {
    auto* c = t.world.createObject("Chase")->addComponent<engine::ChaseCamera>();
    c->target = t.truck;
    c->height = 6;
    c->distance = 14;
    c->wallMargin = 0.5f;
    c->reverseViewAfter = 1.0f;
    c->turnLead = 0.5f;
    return c;
}

TEST(ChaseView, AWallBehindTheTruckPullsTheCameraInFrontOfIt) {
    TruckWorld t;
    GameObject* wall = t.world.createObject("Wall");
    wall->transform().setPosition(Vec3(0, 3, -8)); // 8 m behind, the camera wants 14
    wall->addComponent<engine::BoxCollider>()->size = Vec3(30, 6, 0.4f);
    auto* c = chaseOf(t);
    t.settle();
    const float z = c->transform().position().z;
    EXPECT_GT(z, -8.0f + 0.2f) << "on the truck's side of the wall";
    EXPECT_LT(z, -3.0f) << "still behind the truck";

    wall->setActive(false);
    t.run(3.0f);
    EXPECT_LT(c->transform().position().z, -12.0f) << "back at its distance once the wall is gone";
}

TEST(ChaseView, BackingUpForAMomentTurnsTheViewToLookBack) {
    TruckWorld t;
    auto* c = chaseOf(t);
    t.settle();
    EXPECT_LT(c->transform().position().z, 0.0f) << "behind the truck going forward";
    t.setAxes(0, 1); // the brake held at a stop: reverse
    t.run(0.9f);
    EXPECT_LT(c->transform().position().z, 0.0f) << "not at the first moment";
    t.run(4.0f);
    ASSERT_TRUE(t.vehicle->isReversing());
    EXPECT_GT(c->transform().position().z, t.truck->transform().position().z + 5.0f)
        << "in front of the truck, looking back along the way it goes";
    t.setAxes(1);
    t.run(4.0f);
    EXPECT_LT(c->transform().position().z, t.truck->transform().position().z - 5.0f);
}

TEST(ChaseView, InATurnTheCameraSwingsAheadOfTheHeading) {
    TruckWorld t;
    auto* c = chaseOf(t);
    t.settle();
    t.setAxes(0.6f, 0, 1.0f); // a steady right-hand turn
    t.run(6.0f);
    const Vec3 toCamera = c->transform().position() - t.truck->transform().position();
    const Vec3 f = t.truck->transform().forward();
    // Straight behind would put the camera on -forward; leading the turn puts it out to
    // the left of that, looking across into the bend.
    const float side =
        glm::dot(glm::cross(Vec3(f.x, 0, f.z), Vec3(toCamera.x, 0, toCamera.z)), Vec3(0, 1, 0));
    EXPECT_LT(side, -0.5f) << "swung toward the inside of the turn";
}

} // namespace
} // namespace haulroad_test
