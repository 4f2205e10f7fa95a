#include <cmath>

#include "truck_fixture.h"

namespace haulroad_test {
namespace {

float hitchGap(TruckWorld& t) {
    const Vec3 onTrailer = t.trailer->transform().transformPoint(t.hitch->anchor);
    const Vec3 onTruck = t.truck->transform().transformPoint(Vec3(0, 1.0f, -2.0f));
    return glm::length(onTrailer - onTruck);
}

TEST(Trailer, FollowsTheTruckThroughARightAngleWithinItsJointLimits) {
    TruckWorld t;
    t.addTrailer();
    t.settle();
    ASSERT_TRUE(t.hitch->isConnected());
    const float startHeading = t.headingDegrees(t.truck);
    float worstGap = 0;
    Vec3 worstAngles(0.0f);
    auto watch = [&] {
        worstGap = std::max(worstGap, hitchGap(t));
        const Vec3 a = t.hitch->currentAngles();
        worstAngles = glm::max(worstAngles, glm::abs(a));
    };
    t.setAxes(0.6f);
    while (t.vehicle->speedKmh() < 20.0f && t.world.time().time() < 20) {
        t.run(0.1f);
        watch();
    }
    // Right turn until the truck has come round 90°, then straight on.
    t.setAxes(0.3f, 0, 1);
    while (std::remainder(t.headingDegrees(t.truck) - startHeading, 360.0f) < 90.0f &&
           t.world.time().time() < 60) {
        t.run(0.05f);
        watch();
    }
    t.setAxes(0.4f);
    t.run(10.0f);
    watch();

    EXPECT_NEAR(std::remainder(t.headingDegrees(t.truck) - startHeading, 360.0f), 90.0f, 15.0f);
    EXPECT_NEAR(std::remainder(t.headingDegrees(t.trailer) - t.headingDegrees(t.truck), 360.0f),
                0.0f, 8.0f)
        << "the trailer has lined up behind the truck again";
    EXPECT_LT(worstGap, 0.15f) << "the hitch held";
    EXPECT_LE(worstAngles.x, t.hitch->angularXLimit + 2.0f) << "pitch";
    EXPECT_LE(worstAngles.z, t.hitch->angularZLimit + 2.0f) << "roll";
    EXPECT_GT(worstAngles.y, 15.0f) << "it articulated in yaw on the way round";
    EXPECT_GT(t.trailer->transform().up().y, 0.95f);
    EXPECT_GT(t.truck->transform().up().y, 0.95f);
}

TEST(Trailer, ConnectsWhenTheBodyIsSetAtRunTimeAndHoldsThatPose) {
    TruckWorld t;
    t.addTrailer();
    t.hitch->connectedBody = nullptr;
    // Standing alone it rests on a landing leg, clear of the truck.
    t.trailer->transform().translate(Vec3(0, 0, -3));
    GameObject* leg = t.world.createObject("Leg", &t.trailer->transform());
    leg->transform().setLocalPosition(Vec3(0, 0.35f, 4.5f));
    auto* legCollider = leg->addComponent<engine::BoxCollider>();
    legCollider->size = Vec3(0.4f, 1.3f, 0.4f);
    t.settle();
    EXPECT_FALSE(t.hitch->isConnected());
    // Drive off: the unhitched trailer stays.
    const Vec3 trailerAt = t.trailer->transform().position();
    t.setAxes(0.5f);
    t.run(3.0f);
    EXPECT_LT(glm::length(t.trailer->transform().position() - trailerAt), 0.2f);
    // Back at the trailer, couple up as the coupling does: snap the trailer into its
    // towing pose behind the truck, then set the connected body.
    t.setAxes(0, 0, 0, 1);
    t.run(3.0f);
    t.trailer->transform().setPositionAndRotation(
        t.truck->transform().transformPoint(Vec3(0, 0, -7.5f)), t.truck->transform().rotation());
    t.hitch->connectedBody = t.body;
    legCollider->setEnabled(false); // wound up for the road
    t.run(0.1f);
    EXPECT_TRUE(t.hitch->isConnected());
    t.setAxes(0.6f);
    t.run(5.0f);
    EXPECT_LT(hitchGap(t), 0.15f);
    EXPECT_GT(t.trailerBody->velocity().z, 2.0f) << "towed along";
}

} // namespace
} // namespace haulroad_test
