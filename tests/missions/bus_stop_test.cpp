/*
 * Builds small JSON scenes round one bus stop, steps them a frame at a time and checks who has
 * control, which objects are shown and what is paid. A scene goes from busScene through the
 * BusWorld constructor, which keeps pointers to the bus controller and the stop for the test to
 * read or poke. Doors and button are reached through their static instances, so a world must be
 * loaded before a test presses anything. Sixty frames make one second, and the frame counts are
 * picked to land just before or after a delay.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "missions/passenger.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "play/game_fixture.h"
#include "play/game_manager.h"

using namespace game;
using namespace testing_support;

namespace {

// A bus (a box with a vehicle controller, held still by a kinematic body so a test sets
// its heading and speed), one stop zone round it, the doors and their button.
std::string busScene(float busYaw, const std::string& stopExtra = "", bool kinematic = true) {
    // stopExtra is pasted straight after the value of busSpeed, so a non-empty one must begin with
    // a comma or the JSON breaks. Fields that point at other objects use their ids, not their
    // names, while the tests look objects up by name.
    return R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "fields": {
     "levelCompleteMenu": {"ref": "complete"}}}, {"type": "VehicleManager", "fields": {"activePlayerVehicle": {"ref": "ctl"}}}]},
  {"id": "complete", "name": "Complete", "active": false},
  {"id": "drv", "name": "DriveCamera"},
  {"id": "button", "name": "DoorButton", "active": false, "components": [
    {"type": "busFinderIncomplete", "fields": {"mGateManager": {"ref": "doors"}}},
    {"type": "Button", "fields": {"onClick": [{"target": {"ref": "button"}, "type": "busFinderIncomplete", "op": "pressMe"}]}}]},
  {"name": "Doors", "components": [{"type": "gateManager", "id": "doors", "fields": {"drvCamera": {"ref": "drv"},
     "gateButton": {"ref": "button"}}}]},
  {"id": "bus", "name": "Bus", "tag": "Player", "position": [0, 1, 0], "rotation": [0, )" +
           std::to_string(busYaw) + R"(, 0], "components": [
    {"type": "RigidBody", "fields": {"isKinematic": )" +
           std::string(kinematic ? "true" : "false") +
           R"(, "useGravity": false}}, {"type": "BoxCollider", "fields": {"size": [2, 2, 6]}},
    {"type": "VehicleController", "id": "ctl"}],
   "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}, {"name": "C3"}, {"name": "C4"},
                {"id": "action", "name": "ActionCamera", "active": false}]},
  {"id": "stop", "name": "Stop", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [8, 4, 14]}},
    {"type": "parkManager", "id": "pm", "fields": {"drvCamera": {"ref": "drv"}, "gateButton": {"ref": "button"},
      "minimumParkingOffset": 10, "maximumParkingOffset": 40, "busSpeed": 5)" +
           stopExtra + R"(}}]},
  {"id": "next", "name": "NextStop", "active": false}
]})";
}

// Both pointers are borrowed from the loaded world. The stop removes itself once its work is done,
// so stop must not be followed after that; the tests ask at("Stop") instead.
struct BusWorld : GameWorld {
    engine::VehicleController* bus = nullptr;
    parkManager* stop = nullptr;
    explicit BusWorld(float yaw, const std::string& extra = "", bool kinematic = true) {
        // EXPECT, because the ASSERT macros return from the function and a constructor cannot do
        // that. After a failed load the lookups below have nothing to find.
        EXPECT_EQ(load(busScene(yaw, extra, kinematic)), "");
        bus = at("Bus")->getComponent<engine::VehicleController>();
        stop = at("Stop")->getComponent<parkManager>();
    }
};

} // namespace

// The stop accepts a bus inside its open angle range and below its speed, only then.
TEST(BusStop, AcceptsOnlyAHaltedBusFacingTheRightWay) {
    // With limits of 10 and 40, both ends are refused: 10 and 40 fail while 39 passes. The sign of
    // the angle does not matter, as -25 is taken like 25, but a bus facing backwards at 180 is
    // refused.
    struct Case {
        float yaw;
        bool accepted;
    } cases[] = {{25, true}, {10, false}, {40, false}, {9, false},
                 {39, true}, {-25, true}, {180, false}};
    for (const Case& c : cases) {
        // A fresh world per case, so a bus parked in one case cannot leave its state to the next.
        BusWorld w(c.yaw);
        w.frames(10);
        EXPECT_EQ(w.stop->park, c.accepted) << "yaw " << c.yaw;
        EXPECT_EQ(w.bus->canControl, !c.accepted) << "yaw " << c.yaw;
        EXPECT_EQ(w.active("DoorButton"), c.accepted) << "yaw " << c.yaw;
        EXPECT_EQ(w.active("DriveCamera"), !c.accepted) << "yaw " << c.yaw;
    }
}

TEST(BusStop, WaitsForTheBusToSlowDownWhileStillInTheZone) {
    // Rolling through the zone at 20 km/h, then halting inside it.
    BusWorld w(25, "", false);
    auto* body = w.at("Bus")->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    const engine::Vec3 dir = w.at("Bus")->transform().forward();
    for (int i = 0; i < 20; ++i) {
        // 20 km/h is about 5.6 m/s, so 20 frames carry the bus under 2 m from the middle of a zone
        // 14 m long: it is still inside when it halts. The speed is set again before each frame to
        // hold it above the limit of 5.
        body->setVelocity(dir * (20.0f / 3.6f));
        w.frames(1);
    }
    // Shows that speed is what holds the stop back here, since a yaw of 25 is within range.
    EXPECT_GT(w.bus->speedKmh(), 5.0f);
    EXPECT_FALSE(w.stop->park);
    body->setVelocity({0, 0, 0});
    w.frames(10);
    EXPECT_TRUE(w.stop->park);
    EXPECT_FALSE(w.bus->canControl);
}

// Doors open -> button hidden -> counts met -> button back -> close -> 2 s -> control
// back, next stop shown, this stop gone.
TEST(BusDoors, FullStopFlowReturnsControlTwoSecondsAfterClosing) {
    BusWorld w(25, R"(, "myPassanger": 1, "myDropPassanger": 1, "activeNext": {"ref": "next"})");
    // The bus comes in after the stop picked up the action camera (1 s after start).
    engine::Transform& t = w.at("Bus")->transform();
    // 60 m away is far outside the zone, so the stop cannot take the bus during the 70 frames
    // (1.17 s) that follow.
    t.setPosition({0, 1, 60});
    w.frames(70);
    EXPECT_FALSE(w.stop->park);
    t.setPosition({0, 1, 0});
    w.frames(3);
    ASSERT_TRUE(w.stop->park);
    EXPECT_TRUE(w.active("Bus/ActionCamera"));
    auto* doors = gateManager::instance.get();
    ASSERT_NE(doors, nullptr);
    busFinderIncomplete::instance->pressMe();
    EXPECT_TRUE(doors->open);
    EXPECT_FALSE(w.active("DoorButton"));
    // One boarder sits: not yet, a leaver is still out.
    w.stop->myPassanger = 0;
    // The test stands in for the passengers: it sets the counts by hand and calls activeBus to
    // have them checked. The button returns only when myPassanger is 0 and drops has reached
    // myDropPassanger, here 1.
    w.stop->activeBus();
    EXPECT_FALSE(w.active("DoorButton"));
    w.stop->drops = 1;
    w.stop->activeBus();
    EXPECT_TRUE(w.active("DoorButton"));
    busFinderIncomplete::instance->pressMe();
    EXPECT_FALSE(doors->open);
    EXPECT_FALSE(w.active("DoorButton"));
    w.frames(110); // 1.83 s
    EXPECT_FALSE(w.bus->canControl);
    EXPECT_NE(w.at("Stop"), nullptr);
    // 110 + 15 frames are 2.08 s, just past the two seconds; at 1.83 s control was still withheld.
    w.frames(15);
    EXPECT_TRUE(w.bus->canControl);
    EXPECT_TRUE(w.active("NextStop"));
    EXPECT_TRUE(w.active("DriveCamera"));
    EXPECT_FALSE(w.active("Bus/ActionCamera"));
    EXPECT_EQ(w.at("Stop"), nullptr);
}

TEST(BusDoors, LastStopCompletesTheLevelOnceTwoSecondsLater) {
    // With nobody to board or leave, the doors can be closed straight after opening, which the two
    // presses below do.
    BusWorld w(25, R"(, "completeCheckPoint": true, "myPassanger": 0, "myDropPassanger": 0)");
    w.frames(10);
    busFinderIncomplete::instance->pressMe();
    busFinderIncomplete::instance->pressMe();
    w.frames(125); // the doors' 2 s
    EXPECT_EQ(w.at("Stop"), nullptr);
    EXPECT_FALSE(w.bus->canControl);
    EXPECT_FALSE(w.active("Complete"));
    // The menu appears when the stop is already gone, so the second delay must not depend on the
    // stop's object staying alive.
    w.frames(125);
    EXPECT_TRUE(w.active("Complete"));
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH", 0), 1000);
    // Over three seconds more, to catch a second payment of the 1000.
    w.frames(200);
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH", 0), 1000);
}

TEST(BusDoors, ASecondDoorsObjectRemovesItself) {
    GameWorld g;
    ASSERT_EQ(g.load(R"({"objects": [{"name": "A", "components": [{"type": "gateManager"}]},
                                      {"name": "B", "components": [{"type": "gateManager"}]}]})"),
              "");
    g.frames(1);
    EXPECT_NE(g.at("A"), nullptr);
    EXPECT_EQ(g.at("B"), nullptr);
}
