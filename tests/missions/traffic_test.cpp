// Traffic on a path that waits while the player's truck is in front of it.
#include <gtest/gtest.h>

#include "missions/traffic_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/horn.h"
#include "platform/vehicle/path_follower.h"
#include "play/game_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// A car heading +Z along a straight path at 8 m/s with a 10 m stop zone in front of it;
// a box "truck" tagged Player that the test puts where it wants.
const char* kScene = R"({"objects": [
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]},
  {"name": "Car", "position": [0, 0.02, 0], "components": [
     {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
     {"type": "BoxCollider", "fields": {"size": [2, 1.5, 4.4], "center": [0, 0.95, 0]}},
     {"type": "PathFollower", "fields": {"points": [[0, 0.02, 0], [0, 0.02, 1000]], "speed": 8, "loop": false}},
     {"type": "controller", "fields": {"stopSpeed": 0, "moveSpeed": 8, "yieldSeconds": 2}}],
   "children": [{"name": "StopZone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true,
     "size": [3, 2, 10], "center": [0, 1.2, 7.3]}}]}]},
  {"name": "Truck", "tag": "Player", "position": [50, 1, -50], "components": [
     {"type": "RigidBody", "fields": {"mass": 9000}}, {"type": "BoxCollider", "fields": {"size": [2.5, 2, 8]}}]},
  {"name": "Crate", "position": [60, 1, -50], "components": [
     {"type": "RigidBody", "fields": {"mass": 50}}, {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}
]})";

struct TrafficFixture : ::testing::Test {
    GameWorld g;
    engine::PathFollower* path = nullptr;
    controller* car = nullptr;
    void SetUp() override {
        ASSERT_EQ(g.load(kScene), "");
        g.frames(2);
        path = g.at("Car")->getComponent<engine::PathFollower>();
        car = g.at("Car")->getComponent<controller>();
    }
    float carZ() { return g.at("Car")->transform().position().z; }
    // Puts `name` a few metres in front of the car, inside its stop zone.
    void inFront(const char* name) {
        g.at(name)->transform().setPosition({0, 1, carZ() + 9});
        g.frames(2);
    }
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(TrafficFixture, TheCarTakesItsOwnPathFollowerAndDrivesOnAnOpenRoad) {
    EXPECT_EQ(car->mMove.get(), path);
    const float z0 = carZ();
    seconds(1);
    EXPECT_NEAR(carZ() - z0, 8.0f, 0.5f);
}

TEST_F(TrafficFixture, TheCarWaitsWhileTheTruckIsInFrontAndGoesOnWhenItLeaves) {
    seconds(0.5f);
    inFront("Truck");
    EXPECT_FLOAT_EQ(path->speed, 0.0f);
    EXPECT_TRUE(car->waiting());
    const float stoppedAt = carZ();
    seconds(2);
    EXPECT_NEAR(carZ(), stoppedAt, 0.05f) << "stands still the whole time the truck is there";

    g.at("Truck")->transform().setPosition({50, 1, -50});
    g.frames(3);
    EXPECT_FLOAT_EQ(path->speed, 8.0f);
    seconds(1);
    EXPECT_GT(carZ(), stoppedAt + 6.0f);
}

TEST_F(TrafficFixture, OnlyThePlayerStopsIt) {
    inFront("Crate");
    seconds(0.2f);
    EXPECT_FLOAT_EQ(path->speed, 8.0f);
    EXPECT_FALSE(car->waiting());
}

TEST_F(TrafficFixture, AHornSendsAWaitingCarOnForAWhile) {
    inFront("Truck");
    ASSERT_TRUE(car->waiting());
    // Too far away to be heard, then near enough.
    EXPECT_EQ(controller::moveOnNear(*g.world, {0, 0, 500}, 20), 0);
    EXPECT_TRUE(car->waiting());
    EXPECT_EQ(controller::moveOnNear(*g.world, g.at("Truck")->transform().position(), 20), 1);
    EXPECT_FALSE(car->waiting());
    const float z0 = carZ();
    seconds(1);
    EXPECT_GT(carZ(), z0 + 2.0f) << "drives on though the truck is still in front";
    // The truck stays in its way: once its patience (2 s) is over it waits again.
    g.at("Truck")->transform().setPosition({0, 1, carZ() + 9});
    seconds(1.5f);
    EXPECT_TRUE(car->waiting());
    EXPECT_FLOAT_EQ(path->speed, 0.0f);
}

TEST_F(TrafficFixture, TheTrucksHornIsWhatSendsItOn) {
    auto* horn = g.at("Truck")->addComponent<engine::Horn>();
    inFront("Truck");
    ASSERT_TRUE(car->waiting());
    seconds(0.5f);
    EXPECT_TRUE(car->waiting()) << "no horn, no moving on";
    horn->press();
    g.frames(2);
    horn->release();
    EXPECT_FALSE(car->waiting());
    EXPECT_FLOAT_EQ(path->speed, 8.0f);

    // A horn out of reach is not heard.
    seconds(3);
    g.at("Truck")->transform().setPosition({0, 1, carZ() + 9});
    g.frames(3);
    ASSERT_TRUE(car->waiting());
    g.at("Crate")->addComponent<engine::Horn>()->reachMetres = 5;
    g.at("Crate")->getComponent<engine::Horn>()->press();
    seconds(0.5f);
    EXPECT_TRUE(car->waiting());
}

// The highway's cars rest while the truck is far away: their stop zone sleeps and their
// body meets nothing; the truck coming near wakes both in time to stop the car.
const char* kFarScene = R"({"objects": [
  {"name": "Trucks", "components": [{"type": "TruckSwitchManager", "fields": {"currentTruck": {"ref": "truck"}}}]},
  {"name": "Car", "position": [0, 0.02, 0], "components": [
     {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
     {"type": "BoxCollider", "fields": {"size": [2, 1.5, 4.4], "center": [0, 0.95, 0]}},
     {"type": "PathFollower", "fields": {"points": [[0, 0.02, 0], [0, 0.02, 1000]], "speed": 8, "loop": false}},
     {"type": "controller", "fields": {"stopSpeed": 0, "moveSpeed": 8, "zone": {"ref": "carzone"}, "wakeDistance": 40}}],
   "children": [{"name": "StopZone", "components": [{"type": "BoxCollider", "id": "carzone", "fields": {"isTrigger": true,
     "size": [3, 2, 10], "center": [0, 1.2, 7.3]}}]}]},
  {"id": "truck", "name": "Truck", "tag": "Player", "position": [200, 1, 0], "components": [
     {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}}, {"type": "BoxCollider", "fields": {"size": [2.5, 2, 8]}}]}
]})";

TEST(TrafficFarAway, ACarRestsWhileTheTruckIsFarAndStopsForItWhenItComes) {
    GameWorld g;
    ASSERT_EQ(g.load(kFarScene), "");
    g.frames(20);
    auto* body = g.at("Car")->getComponent<engine::RigidBody>();
    auto* zone = g.at("Car/StopZone")->getComponent<engine::BoxCollider>();
    auto* path = g.at("Car")->getComponent<engine::PathFollower>();
    EXPECT_TRUE(body->resting);
    EXPECT_FALSE(zone->enabled());
    const float z0 = g.at("Car")->transform().position().z;
    g.frames(60);
    EXPECT_NEAR(g.at("Car")->transform().position().z - z0, 8.0f, 0.5f) << "drives on at rest";

    // The truck drives up in front of it: within a quarter second the car wakes and waits.
    g.at("Truck")->transform().setPosition({0, 1, g.at("Car")->transform().position().z + 9});
    g.frames(20);
    EXPECT_FALSE(body->resting);
    EXPECT_TRUE(zone->enabled());
    EXPECT_FLOAT_EQ(path->speed, 0.0f);

    // Gone again: it drives on and rests.
    g.at("Truck")->transform().setPosition({200, 1, 0});
    g.frames(20);
    EXPECT_FLOAT_EQ(path->speed, 8.0f);
    EXPECT_TRUE(body->resting);
}

} // namespace
