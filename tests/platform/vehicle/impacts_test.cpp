// Hits: the truck springs back off a wall head on, slides along it when it strikes at
// an angle, and the hit is counted with a strength for the camera and the sound.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_impacts.h"
#include "truck_fixture.h"

namespace haulroad_test {
namespace {

struct WallRun {
    TruckWorld t;
    engine::VehicleImpacts* hits = nullptr;
    float speedBefore = 0;
    // A wall across the way, struck at `angleDegrees` from head-on.
    explicit WallRun(float angleDegrees) {
        GameObject* wall = t.world.createObject("Wall");
        wall->transform().setPosition(Vec3(0, 2, 60));
        wall->transform().setEulerAngles(Vec3(0, angleDegrees, 0));
        wall->addComponent<engine::BoxCollider>()->size = Vec3(200, 4, 0.5f);
        hits = t.truck->addComponent<engine::VehicleImpacts>();
        t.settle();
        t.setAxes(1);
        for (int i = 0; i < 1500 && hits->hitCount() == 0; ++i) {
            speedBefore = glm::length(t.body->velocity());
            t.run(0.02f);
        }
        t.setAxes(0);
    }
};

TEST(Impacts, HeadOnTheTruckSpringsBackInsteadOfStoppingDead) {
    WallRun r(0);
    ASSERT_EQ(r.hits->hitCount(), 1);
    EXPECT_GT(r.speedBefore, 8.0f);
    EXPECT_GT(r.hits->lastStrength(), 0.4f);
    EXPECT_LT(r.t.body->velocity().z, -0.5f) << "moving back off the wall";
}

TEST(Impacts, AtAnAngleTheTruckSlidesAlongTheWall) {
    WallRun r(35);
    ASSERT_GE(r.hits->hitCount(), 1);
    const float kept = glm::length(r.t.body->velocity()) / r.speedBefore;
    EXPECT_GT(kept, 0.45f) << "kept most of its speed along the wall";
    // A glancing blow is a softer hit than a head-on one at the same speed.
    EXPECT_LT(r.hits->lastStrength(), WallRun(0).hits->lastStrength());
}

TEST(Impacts, ASlowTouchIsNoHitAndAHitJoltsTheChaseCamera) {
    TruckWorld t;
    auto* hits = t.truck->addComponent<engine::VehicleImpacts>();
    GameObject* wall = t.world.createObject("Wall");
    wall->transform().setPosition(Vec3(0, 2, 4.8f)); // a metre ahead
    wall->addComponent<engine::BoxCollider>()->size = Vec3(20, 4, 0.5f);
    auto* chase = t.world.createObject("Chase")->addComponent<engine::ChaseCamera>();
    chase->target = t.truck;
    chase->jolt = 0.5f;
    t.settle();
    t.setAxes(0.1f);
    t.run(4.0f); // creeps into it
    EXPECT_EQ(hits->hitCount(), 0) << "a nudge at walking pace";
    EXPECT_LT(chase->shake(), 1e-3f);

    WallRun r(0);
    auto* cam = r.t.world.createObject("Chase")->addComponent<engine::ChaseCamera>();
    cam->target = r.t.truck;
    cam->jolt = 0.5f;
    r.t.run(0.02f); // the camera sees no hit that came before it
    EXPECT_LT(cam->shake(), 1e-3f);
    r.t.setAxes(1);
    const int before = r.hits->hitCount();
    for (int i = 0; i < 400 && r.hits->hitCount() == before; ++i)
        r.t.run(0.02f);
    ASSERT_GT(r.hits->hitCount(), before) << "drove into the wall again";
    EXPECT_GT(cam->shake(), 0.02f);
}

} // namespace
} // namespace haulroad_test
