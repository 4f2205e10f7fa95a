/*
 * Checks the parking judge in a small scene built from text, with a truck and a trailer put
 * straight into two trigger zones. The judge completes the level only when both zones are occupied
 * and the trailer is coupled, after a countdown that also freezes the truck. Each test calls
 * load() first, because the judge has no truck until two seconds have passed, then moves bodies
 * with put() and steps time with seconds().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/mesh_renderer.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_fixture.h"
#include "play/game_manager.h"
#include "play/parking.h"

using namespace game;
using namespace testing_support;

namespace {

// These match the positions of Zone1 and Zone2 in the scene text, so the two must change together.
// kAway lies on the ground but outside both zones.
const engine::Vec3 kZone1{0, 1, 8};
const engine::Vec3 kZone2{0, 1, -8};
const engine::Vec3 kAway{40, 1, 40};

// A parking place with its two zones, the judge's countdown and the warning, a truck on
// the ground, a trailer (kinematic, so a test can carry it) and the coupling state.
std::string parkingScene(bool coupled) {
    // The refs name objects and components by their id, so renaming an id breaks the link to it.
    // The coupled flag is spliced in as the joint's attached field, which makes it the only
    // difference between the two scenes. Truck and trailer start in opposite corners, clear of the
    // zones.
    return R"({"objects": [
  {"name": "GameManager", "components": [
    {"type": "GameManager", "fields": {"levelCompleteMenu": {"ref": "complete"}, "ActivePlayers": {"ref": "truck"}}},
    {"type": "TruckSwitchManager", "fields": {"p1": {"ref": "truck"}}},
    {"type": "VehicleManager"}]},
  {"name": "Canvas", "tag": "drvCanvas", "children": [
    {"name": "DrivingControls"},
    {"id": "complete", "name": "Complete", "active": false},
    {"id": "timer", "name": "Timer", "active": false, "children": [
      {"name": "Count", "components": [{"type": "Text", "id": "count"}]}]},
    {"id": "warning", "name": "Warning", "active": false}]},
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"id": "truck", "name": "Truck", "tag": "Player", "position": [40, 1, 40], "components": [
    {"type": "RigidBody", "fields": {"mass": 9000}},
    {"type": "BoxCollider", "fields": {"size": [2, 2, 4]}}, {"type": "VehicleController"}]},
  {"name": "Trailer", "tag": "Trailer", "position": [-40, 1, -40], "components": [
    {"type": "RigidBody", "fields": {"mass": 6000, "isKinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [2, 2, 4]}}]},
  {"name": "Hitch", "components": [{"type": "TruvexJoint", "fields": {"attached": )" +
           std::string(coupled ? "true" : "false") + R"(}}]},
  {"name": "Place", "tag": "ParkPlace", "components": [
    {"type": "ParkingManager", "id": "judge", "fields": {"TimerCountMen": {"ref": "timer"},
      "CountDownText": {"ref": "count"}, "ParkRenderer": {"ref": "floor"}}}], "children": [
    {"name": "Marking", "children": [
      {"name": "Floor", "components": [{"type": "MeshRenderer", "id": "floor"}]},
      {"name": "Lines"}, {"name": "Board"}]},
    {"name": "Zone1", "position": [0, 1, 8], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 4, 6]}},
      {"type": "ParkingTrigger", "fields": {"tNum": 1, "warning": {"ref": "warning"}, "tManager": {"ref": "judge"}}}]},
    {"name": "Zone2", "position": [0, 1, -8], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [5, 4, 6]}},
      {"type": "ParkingTrigger", "fields": {"tNum": 2, "warning": {"ref": "warning"}, "tManager": {"ref": "judge"}}}]}]}
]})";
}

struct Parking : ::testing::Test {
    GameWorld g;
    void load(bool coupled) {
        ASSERT_EQ(g.load(parkingScene(coupled)), "");
        seconds(2.2f); // the judge takes the truck 2 s after the start
        ASSERT_NE(judge()->Controller.get(), nullptr);
    }
    // Half a frame is added before the cast so that a product just under a whole number is not cut
    // down: 2.2 s gives 132 frames.
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
    ParkingManager* judge() { return g.at("Place")->getComponent<ParkingManager>(); }
    engine::RigidBody* truckBody() { return g.at("Truck")->getComponent<engine::RigidBody>(); }
    // The velocity is cleared so that a body keeps no motion from its earlier place and does not
    // drift out of the zone it was put in.
    void put(const char* what, const engine::Vec3& p) {
        engine::GameObject* o = g.at(what);
        o->transform().setPosition(p);
        o->getComponent<engine::RigidBody>()->setVelocity(engine::Vec3(0.0f));
    }
    // Compares the channels instead of matching an exact colour, so the shade of the marking can
    // change without breaking the tests.
    bool green() {
        const engine::Color c =
            g.at("Place/Marking/Floor")->getComponent<engine::MeshRenderer>()->material().color;
        return c.g > c.r;
    }
    std::string count() { return g.at("Canvas/Timer/Count")->getComponent<engine::Text>()->text; }
    bool won() { return g.active("Canvas/Complete"); }
};

TEST_F(Parking, OneZoneAloneNeverCompletes) {
    load(true);
    // The truck and then the trailer take their turn in zone 1, and the wait of 6 s is longer than
    // a whole countdown. The flag must clear between turns, or the second turn would pass on the
    // first one's flag.
    for (const char* zone : {"Truck", "Trailer"}) {
        SCOPED_TRACE(zone);
        put(zone, kZone1);
        seconds(6);
        EXPECT_TRUE(judge()->t1);
        EXPECT_FALSE(judge()->t2);
        EXPECT_FALSE(green());
        EXPECT_FALSE(g.active("Canvas/Timer"));
        EXPECT_FALSE(won());
        put(zone, kAway);
        seconds(0.1f);
        EXPECT_FALSE(judge()->t1) << "leaving clears the zone's flag";
    }
}

TEST_F(Parking, BothZonesWithoutACoupledTrailerWarnAndNeverComplete) {
    load(false);
    put("Truck", kZone1);
    put("Trailer", kZone2);
    seconds(6);
    EXPECT_TRUE(g.active("Canvas/Warning"));
    // Both zones are occupied here, yet neither flag is set: without the coupling the warning is
    // shown instead of the zones being counted.
    EXPECT_FALSE(judge()->t1);
    EXPECT_FALSE(judge()->t2);
    EXPECT_FALSE(green());
    EXPECT_FALSE(won());
}

TEST_F(Parking, BothZonesWithTheTrailerCoupledCountDownFreezeTheTruckAndCompleteOnce) {
    load(true);
    put("Truck", kZone1);
    put("Trailer", kZone2);
    std::vector<std::string> shown;
    int frames = 0;
    for (; frames < 60 * 5 && !won(); ++frames) {
        g.frames(1);
        // A text is stored only when it differs from the last one and the timer is visible, so
        // about 60 frames of one digit leave a single entry.
        if (g.active("Canvas/Timer") && (shown.empty() || shown.back() != count()))
            shown.push_back(count());
        // By now 71 frames have run, about 1.2 s, which is just past the freeze and well before
        // the win.
        if (frames == 70) {
            EXPECT_TRUE(green());
            EXPECT_TRUE(truckBody()->isKinematic) << "frozen 1 s after the first occupied frame";
            EXPECT_EQ(truckBody()->mass, 50000.0f);
            EXPECT_EQ(judge()->Controller->handbrakeInput, 1.0f);
            EXPECT_FALSE(g.active("Canvas/DrivingControls"));
            EXPECT_TRUE(g.active("Canvas")) << "the result panels live on the same canvas";
        }
    }
    ASSERT_TRUE(won());
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_NEAR(frames / 60.0f, 3.0f, 0.1f) << "about 3 s after both zones were first reported";
    EXPECT_TRUE(judge()->FinisheD);
    // Game time runs on (as if the won level were left running): nothing reports again.
    g.world->time().setTimeScale(1);
    // Both bodies still stand in their zones, so a repeated completion would raise the level count
    // above 1 or the cash above 1000.
    seconds(6);
    EXPECT_EQ(GameManager::INCREASE_LEVEL, 1);
    EXPECT_EQ(g.prefs->getInt("PLAYER_CASH", 0), 1000);
}

// The steps add up to 0.5 + 0.2 + 0.4 = 1.1 s at the freeze check, 3.7 s at the check for no win
// yet and 4.15 s at the win. Leaving the zone resets the visible countdown, but not the freeze and
// completion already scheduled, so the win comes at 4 s and not at the 3 s of an undisturbed
// countdown.
TEST_F(Parking, LeavingAZoneDuringTheCountdownResetsItButTheScheduledCompletionStillComes) {
    load(true);
    put("Truck", kZone1);
    put("Trailer", kZone2);
    seconds(0.5f);
    EXPECT_TRUE(green());
    put("Trailer", kAway);
    seconds(0.2f);
    EXPECT_FALSE(green());
    EXPECT_FALSE(g.active("Canvas/Timer")) << "the countdown is hidden";
    EXPECT_FALSE(judge()->isFinish);
    EXPECT_NEAR(judge()->endTime - g.world->time().time(), 4.0, 0.05) << "and reset 4 s ahead";
    seconds(0.4f);
    EXPECT_TRUE(truckBody()->isKinematic) << "the freeze scheduled on the first frame still comes";
    seconds(2.6f); // 3.7 s after the first occupied frame
    EXPECT_FALSE(won());
    seconds(0.45f);
    EXPECT_TRUE(won()) << "complete() fires 4 s after it was first scheduled";
    // Time is set running again for 5 s, longer than the scheduled delay, so that a second
    // completion would be counted.
    g.world->time().setTimeScale(1);
    seconds(5);
    EXPECT_EQ(GameManager::INCREASE_LEVEL, 1);
}

} // namespace
