/*
 * Drives the fixture's truck over flat ground or a ramp and checks how the controller turns player
 * axes and game-written inputs into motion. Each scenario builds its own TruckWorld, sets the
 * vehicle up, lets it settle and then alternates between setting axes and running frames. Axes
 * keep their value between runs, so a later phase starts with the controls of the one before
 * unless it sets them again. Loops that wait for a speed or a place also have a time limit, so a
 * truck that fails to move ends in a failed check and not in an endless loop.
 */
#include <cmath>

#include "truck_fixture.h"

namespace haulroad_test {
namespace {

TEST(VehicleController, SettlesOnItsWheelsLevelAndStill) {
    TruckWorld t;
    t.settle();
    t.run(1.0f);
    EXPECT_LT(t.vehicle->speedKmh(), 0.2f);
    // An up vector of 0.999 allows a tilt of about 2.6 degrees.
    EXPECT_GT(t.truck->transform().up().y, 0.999f);
    for (auto* w : t.vehicle->wheels())
        EXPECT_TRUE(w->isGrounded()) << w->gameObject()->name();
    EXPECT_EQ(t.vehicle->wheels().size(), 4u);
    EXPECT_EQ(t.vehicle->currentGear(), 1);
}

// Distance covered from a standstill in 5 s of full throttle.
float distanceIn5s(float torque) {
    TruckWorld t;
    // Set before the first frame, so the whole run uses this torque. The start point is taken
    // after settling, which keeps the drop onto the springs out of the distance.
    t.vehicle->engineTorque = torque;
    t.settle();
    const Vec3 start = t.truck->transform().position();
    t.setAxes(1);
    t.run(5.0f);
    return glm::length(t.truck->transform().position() - start);
}

TEST(VehicleController, MoreEngineTorqueAcceleratesHarder) {
    const float weak = distanceIn5s(2000), strong = distanceIn5s(4000);
    EXPECT_GT(weak, 10.0f);
    // Twice the torque has to give only a quarter more distance, so the check doesn't assume that
    // distance grows in proportion to torque.
    EXPECT_GT(strong, weak * 1.25f) << "2000 N·m: " << weak << " m, 4000 N·m: " << strong << " m";
}

// Samples the speed once a second for a minute at full throttle and keeps the highest, so a dip at
// the end doesn't lower the result.
float topSpeedKmh(float maxRpm) {
    TruckWorld t;
    t.vehicle->maxEngineRPM = maxRpm;
    t.settle();
    t.setAxes(1);
    float top = 0;
    for (int i = 0; i < 60; ++i) {
        t.run(1.0f);
        top = std::max(top, t.vehicle->speedKmh());
    }
    return top;
}

TEST(VehicleController, ALowerMaximumRpmTopsOutLower) {
    const float low = topSpeedKmh(8000), high = topSpeedKmh(16000);
    EXPECT_GT(low, 60.0f);
    EXPECT_LT(low, 85.0f);
    EXPECT_GT(high, low + 25.0f) << "8000 rpm: " << low << " km/h, 16000 rpm: " << high << " km/h";
}

TEST(VehicleController, BrakesToAStopFromSpeed) {
    TruckWorld t;
    t.settle();
    t.setAxes(1);
    // The clock includes the second spent settling. The assertion after the loop tells reaching
    // the speed from running out of time.
    while (t.vehicle->speedKmh() < 50.0f && t.world.time().time() < 30)
        t.run(0.1f);
    ASSERT_GE(t.vehicle->speedKmh(), 50.0f);
    const Vec3 from = t.truck->transform().position();
    t.setAxes(0, 1);
    float seconds = 0;
    // Ends at 0.2 m/s and not at zero or below: with the brake still held, a truck that has
    // stopped goes on to reverse.
    while (t.vehicle->forwardSpeed() > 0.2f && seconds < 20) {
        t.run(0.1f);
        seconds += 0.1f;
    }
    EXPECT_LT(seconds, 6.0f);
    const float distance = glm::length(t.truck->transform().position() - from);
    // 50 km/h is 13.9 m/s, so stopping within 45 m takes an average deceleration of at least 13.9²
    // / 90, about 2.1 m/s².
    EXPECT_LT(distance, 45.0f) << "stopping distance from 50 km/h";
    EXPECT_GT(t.truck->transform().up().y, 0.95f);
}

TEST(VehicleController, BrakeAtAStandstillBacksUpOnlyWhenReversingIsAllowed) {
    TruckWorld t;
    t.settle();
    // The same axis is brake and reverse: from rest, holding it sets the truck going backwards.
    t.setAxes(0, 1);
    t.run(3.0f);
    EXPECT_TRUE(t.vehicle->isReversing());
    EXPECT_LT(t.vehicle->forwardSpeed(), -1.0f);
    // Throttle brakes the reversing truck, then drives it forward again.
    t.setAxes(1);
    t.run(4.0f);
    EXPECT_FALSE(t.vehicle->isReversing());
    EXPECT_GT(t.vehicle->forwardSpeed(), 1.0f);

    // A second world gives the truck a fresh start from rest, so none of the motion above carries
    // over.
    TruckWorld held;
    held.vehicle->reverseAllowed = false;
    held.settle();
    held.setAxes(0, 1);
    held.run(3.0f);
    EXPECT_FALSE(held.vehicle->isReversing());
    EXPECT_GT(held.vehicle->forwardSpeed(), -0.2f);
}

TEST(VehicleController, TurnsAtSpeedWithoutRollingOver) {
    TruckWorld t;
    t.settle();
    t.setAxes(1);
    while (t.vehicle->speedKmh() < 40.0f && t.world.time().time() < 30)
        t.run(0.1f);
    float turned = 0, last = t.headingDegrees(t.truck), lowestUp = 1;
    t.setAxes(0.5f, 0, 1);
    for (int i = 0; i < 100; ++i) {
        t.run(0.1f);
        const float h = t.headingDegrees(t.truck);
        // Adds up small changes so that the total can pass 180 degrees. Going from 179 to -179
        // differs by -358, which the remainder turns into +2.
        turned += std::remainder(h - last, 360.0f);
        last = h;
        lowestUp = std::min(lowestUp, t.truck->transform().up().y);
    }
    EXPECT_GT(turned, 180.0f) << "a steady right turn";
    EXPECT_GT(lowestUp, 0.9f) << "the truck leans but stays on its wheels";
    EXPECT_GT(t.vehicle->speedKmh(), 10.0f);
}

TEST(VehicleController, ClimbsAGentleRamp) {
    TruckWorld t;
    // A 5.7° slope from z = 20 to z = 120, rising 10 m.
    GameObject* ramp = t.world.createObject("Ramp");
    auto* mesh = ramp->addComponent<engine::MeshCollider>();
    // One quad, 20 m wide, split into two triangles along a diagonal. At z = 100 its height is
    // (100 - 20) / 100 * 10 = 8 m.
    mesh->vertices = {{-10, 0, 20}, {10, 0, 20}, {10, 10, 120}, {-10, 10, 120}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    t.settle();
    t.setAxes(1);
    // The position is checked every 0.1 s, so the truck may overshoot: 1 m too far is 0.1 m too
    // high, within the tolerance of the height check.
    while (t.truck->transform().position().z < 100.0f && t.world.time().time() < 60)
        t.run(0.1f);
    // The slope is 8 m up at z = 100; the truck rides 0.2 m above the road.
    EXPECT_NEAR(t.truck->transform().position().y, 8.2f, 0.3f);
    EXPECT_GT(t.vehicle->forwardSpeed(), 5.0f) << "still climbing, not stalled";
    EXPECT_LT(t.world.time().time(), 30.0);
}

TEST(VehicleController, CanControlOffIgnoresThePlayer) {
    TruckWorld t;
    t.vehicle->canControl = false;
    t.settle();
    t.setAxes(1, 0, 1);
    t.run(3.0f);
    EXPECT_LT(t.vehicle->speedKmh(), 0.5f);
    EXPECT_EQ(t.vehicle->appliedThrottle(), 0.0f);
    // Input written by game code still drives it (a scripted move).
    t.vehicle->throttleInput = 1;
    t.run(2.0f);
    EXPECT_GT(t.vehicle->speedKmh(), 5.0f);
}

TEST(VehicleController, OnlyTheActivePlayerVehicleHearsThePlayer) {
    TruckWorld t;
    // Undoes the choice made by the fixture's constructor, leaving the vehicle itself untouched.
    engine::VehicleManager::of(t.world).setActivePlayerVehicle(nullptr);
    t.settle();
    t.setAxes(1);
    t.run(2.0f);
    EXPECT_LT(t.vehicle->speedKmh(), 0.5f);
    EXPECT_FALSE(t.vehicle->isActivePlayerVehicle());
}

TEST(VehicleController, EngineOffGivesNoDrive) {
    TruckWorld t;
    t.vehicle->engineRunning = false;
    t.settle();
    t.setAxes(1);
    t.run(3.0f);
    EXPECT_LT(t.vehicle->speedKmh(), 0.5f);
    EXPECT_EQ(t.vehicle->engineRpm(), 0.0f);
    // The throttle axis is still at 1, so switching the engine on is enough to set off.
    t.vehicle->engineRunning = true;
    t.run(2.0f);
    EXPECT_GT(t.vehicle->speedKmh(), 5.0f);
}

TEST(VehicleController, GameWrittenBrakeAboveOneHoldsAsFullBrake) {
    TruckWorld t;
    t.settle();
    t.setAxes(1);
    t.run(6.0f);
    t.setAxes(0);
    // Written once, it must last the whole run although the player's brake axis is at 0, and it is
    // applied as 1.
    t.vehicle->brakeInput = 80000; // as a finish line writes it
    // Otherwise the held brake would back the truck up once it had stopped.
    t.vehicle->reverseAllowed = false;
    t.run(6.0f);
    EXPECT_LT(t.vehicle->speedKmh(), 0.5f);
    EXPECT_EQ(t.vehicle->appliedBrake(), 1.0f);
}

TEST(VehicleController, HandbrakeHoldsTheTruck) {
    TruckWorld t;
    t.settle();
    t.setAxes(1);
    t.run(4.0f);
    t.setAxes(0, 0, 0, 1);
    t.run(8.0f);
    EXPECT_LT(t.vehicle->speedKmh(), 0.5f);
    // Unlike the brake axis, the handbrake must not turn into reverse at a standstill.
    EXPECT_FALSE(t.vehicle->isReversing());
}

TEST(VehicleController, KinematicSwitchStopsAMovingTruckDeadAndReleasesIt) {
    TruckWorld t;
    t.settle();
    t.setAxes(1);
    t.run(5.0f);
    ASSERT_GT(t.vehicle->speedKmh(), 20.0f);
    t.body->isKinematic = true;
    t.run(0.1f);
    // Taken 0.1 s after the switch, once it has taken effect. From then on the position must not
    // change at all, hence the exact comparison.
    const Vec3 held = t.truck->transform().position();
    t.run(1.0f);
    EXPECT_EQ(t.truck->transform().position(), held);
    EXPECT_LT(t.vehicle->speedKmh(), 0.01f);
    t.body->isKinematic = false;
    // The throttle was held all through the stop. Releasing it before the next frame means that
    // speed after the release could come only from what the body had kept.
    t.setAxes(0);
    t.run(0.5f);
    EXPECT_LT(t.vehicle->speedKmh(), 2.0f) << "released from rest, not with its old speed";
    t.setAxes(1);
    t.run(3.0f);
    EXPECT_GT(t.vehicle->speedKmh(), 10.0f);
}

TEST(VehicleController, CentreOfMassFollowsItsMarker) {
    TruckWorld t;
    GameObject* loaded = t.world.createObject("LoadedCom", &t.truck->transform());
    // The marker is a child of the truck, so its local position is already in the truck's space
    // and can be compared directly with the body's centre of mass.
    loaded->transform().setLocalPosition(Vec3(0, 0.2f, -1.5f));
    t.vehicle->centerOfMass = loaded;
    t.settle();
    EXPECT_NEAR(t.body->centerOfMass.z, -1.5f, 1e-3f);
    EXPECT_NEAR(t.body->centerOfMass.y, 0.2f, 1e-3f);
}

// Counts the pushes the vehicle's boost hands on, as the game's nitro would take them.
class BoostCounter : public engine::Behaviour, public engine::VehicleBoostReceiver {
    HR_TYPE(BoostCounter, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<BoostCounter>&) {}
    int steps = 0;
    // Counts calls, so a test can compare the number with the physics steps run.
    void boostStep() override { ++steps; }
};

TEST(VehicleController, BoostDrainsItsReservoirAndCallsTheNitroEveryStep) {
    TruckWorld t;
    // Found when the controller is enabled, so it must be there first.
    t.truck->setActive(false);
    auto* nitro = t.truck->addComponent<BoostCounter>();
    t.truck->setActive(true);
    t.settle();
    t.setAxes(0.7f, 0, 0, 0, 1); // throttle below 0.8: no boost
    t.run(1.0f);
    EXPECT_EQ(nitro->steps, 0);
    EXPECT_FLOAT_EQ(t.vehicle->boostReservoir, 100.0f);
    t.setAxes(1, 0, 0, 0, 1);
    t.run(1.0f);
    // One second holds 50 steps, with one call each. The reservoir falls from 100 to 80 in that
    // time, 0.4 a step; the 75 left above the cut-off last 3.75 s, well inside the 10 s run below.
    EXPECT_EQ(nitro->steps, 50);
    EXPECT_NEAR(t.vehicle->boostReservoir, 80.0f, 0.5f);
    // Down to the last 5 the boost stops.
    t.run(10.0f);
    EXPECT_LE(t.vehicle->boostReservoir, 5.1f);
    EXPECT_FALSE(t.vehicle->isBoosting());
    const int atEmpty = nitro->steps;
    t.run(0.5f);
    EXPECT_EQ(nitro->steps, atEmpty) << "held on an empty reservoir, it stays off";
    // Let go, it refills.
    t.setAxes(1);
    t.run(2.0f);
    EXPECT_GT(t.vehicle->boostReservoir, 8.0f);
}

TEST(VehicleController, WithTheEngineOffTheNitroStillRidesOnTheBoostControl) {
    TruckWorld t;
    t.truck->setActive(false);
    auto* nitro = t.truck->addComponent<BoostCounter>();
    t.truck->setActive(true);
    t.vehicle->engineRunning = false;
    t.settle();
    t.setAxes(1, 0, 0, 0, 1);
    t.run(1.0f);
    // Same count and same drain as with the engine running; what the engine decides is whether the
    // vehicle itself pushes.
    EXPECT_EQ(nitro->steps, 50);
    EXPECT_NEAR(t.vehicle->boostReservoir, 80.0f, 0.5f);
    EXPECT_FALSE(t.vehicle->isBoosting()) << "no push of its own without the engine";
    EXPECT_LT(t.vehicle->speedKmh(), 0.5f);
}

TEST(VehicleController, WheelModelsFollowTheirWheels) {
    TruckWorld t;
    // The model has no parent, so it reaches the wheel only by being moved there each time, not by
    // riding along with the truck.
    GameObject* model = t.world.createObject("TyreModel");
    t.vehicle->frontLeftWheelModel = model;
    t.settle();
    auto* fl = t.vehicle->wheels()[0];
    EXPECT_EQ(fl->gameObject()->name(), "WheelFL");
    EXPECT_EQ(fl->wheelModel.get(), model);
    // At rest the tyre touches the ground: its centre one radius up.
    EXPECT_NEAR(model->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(model->transform().position().x, -1.1f, 0.02f);
    t.setAxes(1, 0, -1);
    t.run(2.0f);
    EXPECT_LT(fl->steerAngle, -20.0f);
    const Vec3 fromWheel = model->transform().position() - fl->transform().position();
    // The suspension lets the wheel hang up to 0.3 m below its mount; the extra 0.01 is tolerance.
    EXPECT_LT(glm::length(fromWheel), 0.31f) << "the model stays on its wheel while driving";
}

// The springs carry the same weight as before, so the mounts return to their old height above the
// road. With the mounts 0.2 m higher on the body, the body must end 0.2 m lower.
TEST(VehicleController, AWheelMovedAtRunTimeCarriesTheTruckThere) {
    TruckWorld t;
    t.settle();
    const float before = t.truck->transform().position().y;
    // Raising the mounting points lowers the body by the same amount.
    for (auto* w : t.vehicle->wheels())
        w->transform().setLocalPosition(w->transform().localPosition() + Vec3(0, 0.2f, 0));
    t.run(2.0f);
    EXPECT_NEAR(t.truck->transform().position().y, before - 0.2f, 0.03f);
}

} // namespace
} // namespace haulroad_test
