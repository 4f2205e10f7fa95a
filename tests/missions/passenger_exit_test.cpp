// A leaver's way out of the shipped bus: from its seat down the aisle, through the back
// door where it is counted, and off the game at the kerb, only there.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "missions/passenger.h"
#include "platform/physics/rigid_body.h"
#include "play/game_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// The real truck with its bus cabin, held still over no ground, inside a stop that one
// seated passenger leaves at, the doors and their button.
const char* kLeaverScene = R"({"objects": [
  {"name": "Vehicles", "components": [{"type": "VehicleManager", "fields": {"activePlayerVehicle": {"ref": "truck/controller"}}}]},
  {"id": "button", "name": "DoorButton", "active": false, "components": [
    {"type": "busFinderIncomplete", "fields": {"mGateManager": {"ref": "doors"}}}]},
  {"name": "Doors", "components": [{"type": "gateManager", "id": "doors", "fields": {"gateButton": {"ref": "button"},
    "backGateAnim": {"ref": "truck/busBackDoor"}, "frontGateAnim": {"ref": "truck/busFrontDoor"}}}]},
  {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck"},
  {"name": "Stop", "position": [0, 2, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [7, 4, 14]}},
    {"type": "parkManager", "id": "stop", "fields": {"gateButton": {"ref": "button"}, "minimumParkingOffset": -1,
      "maximumParkingOffset": 30, "busSpeed": 5, "myDropPassanger": 1, "dropMyPassangerPlz": [{"ref": "man"}]}}]},
  {"id": "man", "name": "Leaver", "tag": "drop", "components": [
    {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.3, 1.6, 0.3], "center": [0, 0.8, 0]}},
    {"type": "manController", "fields": {"myState": 1, "moveSpeed": 1.6, "mySeatIndex": 6, "arrived": true,
      "drop": true, "myDropPoint": {"ref": "stop"}}}]}
]})";

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec3(a.x - b.x, 0, a.z - b.z));
}

} // namespace

TEST(PassengerExit, TheLeaverIsRemovedAtTheKerbEndOfItsWayOutAndNotBefore) {
    GameWorld g;
    ASSERT_EQ(g.load(kLeaverScene), "");
    g.at("Truck")->getComponent<engine::RigidBody>()->isKinematic = true;
    g.at("Truck/BusCabin")->setActive(true);
    // Seated in the back row, riding with the bus as a boarder would.
    engine::GameObject* seat = g.at("Truck/BusCabin/Seats/Seat7");
    ASSERT_NE(seat, nullptr);
    engine::GameObject* leaver = g.at("Leaver");
    leaver->transform().setParent(&seat->transform(), false);
    g.frames(70); // the passenger finds the bus's way points 1 s in; the stop takes the bus
    auto* stop = g.world->findObjectOfType<parkManager>();
    ASSERT_TRUE(stop->park);
    ASSERT_NE(busFinderIncomplete::instance.get(), nullptr);
    busFinderIncomplete::instance->pressMe(); // doors open: the leaver gets up

    const engine::Vec3 doorIn = g.at("Truck/BusCabin/WayPoints/BackDoorIn")->transform().position();
    const engine::Vec3 kerb = g.at("Truck/BusCabin/WayPoints/BackDoorOut")->transform().position();
    float closestToDoor = std::numeric_limits<float>::max();
    bool countedBeforeRemoval = false;
    engine::Vec3 last = leaver->transform().position();
    int frames = 0;
    for (; frames < 10 * 60; ++frames) {
        manController* man = g.world->findObjectOfType<manController>();
        if (!man) break;
        last = man->transform().position();
        closestToDoor = std::min(closestToDoor, flatDistance(last, doorIn));
        countedBeforeRemoval = stop->drops == 1;
        g.frames(1);
    }
    EXPECT_EQ(g.world->findObjectOfType<manController>(), nullptr) << "removed within 10 s";
    EXPECT_GT(frames, 60) << "a walk of some metres, not an instant removal";
    EXPECT_LT(closestToDoor, 0.4f) << "walked out through the back door";
    EXPECT_TRUE(countedBeforeRemoval) << "counted at the door before leaving the game";
    // Its last position: in reach of the kerb's remover (0.9 m square), not short of it.
    EXPECT_LT(flatDistance(last, kerb), 0.7f);
    EXPECT_EQ(stop->drops, 1);
    EXPECT_TRUE(g.active("DoorButton")) << "everybody off: the button is back";
}
