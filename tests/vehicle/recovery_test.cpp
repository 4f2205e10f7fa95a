/*
 * Tests how the truck gets back on its way after trouble: checkpoint resets, safe points and the
 * timed rescue offer after a fall. Tests on the shared fixture build a small scene from JSON text,
 * move a kinematic truck through trigger boxes by hand and then read positions, flags, active
 * objects, log entries and ad requests. One test instead drives the real truck on a full level, to
 * check that a reset also takes its speed away. Timing matters throughout, because placement,
 * readiness of the reset, the offer and its countdown all run on game time, so the waits are
 * chosen to fall clearly before or after those moments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ads/ad_manager.h"
#include "common/lookat.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_fixture.h"
#include "play/game_manager.h"
#include "play/level_run.h"
#include "play/player_position_manager.h"
#include "vehicle/recovery.h"
#include "vehicle/up_grade.h"

using namespace game;
using namespace testing_support;

namespace {

// These constants repeat positions and angles written as plain numbers in the scene text, so
// change both together. If they drift apart, the truck is carried to empty ground and its trigger
// is missed.
const engine::Vec3 kStart{0, 1, -20};
const engine::Vec3 kCheckpoint{30, 1, 0};
constexpr float kCheckpointYaw = 90;
const engine::Vec3 kSafePoint{-30, 1, 0};
const engine::Vec3 kFallZone{0, 1, 40};

// A level with one start marker (the truck is put there 0.2 s after the start), a checkpoint, a
// failure zone and the rescue offer; the truck (kinematic, so tests can carry it around) sits in
// its holder. `extra` adds objects.
std::string recoveryScene(const std::string& extra) {
    // `extra` lands behind the last object and before the closing bracket, so it must begin with a
    // comma; an empty string leaves the list valid as it is.
    return R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [
    {"type": "GameManager", "fields": {"levelFailedMenu": {"ref": "failed"}, "levelCompleteMenu": {"ref": "complete"},
      "watchvideo_panel": {"ref": "rescuePanel"}, "ActivePlayers": {"ref": "truck"}}},
    {"type": "PlayerPositionManager", "fields": {"playerPositions": [{"ref": "start"}], "playerHolder": {"ref": "holder"}}},
    {"type": "TruckSwitchManager", "fields": {"p1": {"ref": "truck"}}},
    {"type": "resetPlayer", "id": "checkpoints", "fields": {"checkpointergetter": {"ref": "getter"}}},
    {"type": "rewardedTimer", "id": "rescue", "fields": {"watchvideo_panel": {"ref": "rescuePanel"}, "cam": {"ref": "look"},
      "dRV_Camera": {"ref": "chase"}, "timetext": {"ref": "rescueText"}, "ActivePlayers": {"ref": "truck"}}}]},
  {"name": "Ads", "components": [{"type": "AdManager"}]},
  {"id": "complete", "name": "Complete", "active": false},
  {"id": "failed", "name": "Failed", "active": false},
  {"id": "rescuePanel", "name": "Rescue", "active": false},
  {"id": "rescueText", "name": "RescueText", "components": [{"type": "Text"}]},
  {"name": "CheckpointReset", "components": [{"type": "checkPointgeter", "id": "getter"}]},
  {"id": "start", "name": "Start", "position": [0, 1, -20]},
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"name": "Camera", "components": [{"type": "ChaseCamera", "id": "chase", "fields": {"target": {"ref": "truck"}}},
    {"type": "lookat", "id": "look", "enabled": false, "fields": {"target": {"ref": "truck"}}}]},
  {"name": "Checkpoint", "position": [30, 1, 0], "rotation": [0, 90, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}},
    {"type": "iAmCheckPoint", "fields": {"mReset": {"ref": "checkpoints"}}}]},
  {"name": "Drop", "position": [0, 1, 40], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}},
    {"type": "levelFaild", "fields": {"cam": {"ref": "look"}, "dRV_Camera": {"ref": "chase"}, "RTimer": {"ref": "rescue"}}}]},
  {"id": "holder", "name": "Holder", "children": [
    {"id": "truck", "name": "Truck", "tag": "Player", "position": [0, 1, 0], "components": [
      {"type": "RigidBody", "fields": {"mass": 1000, "isKinematic": true}}, {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}},
      {"type": "VehicleController"}, {"type": "resetpoint", "fields": {"Playerholder": {"ref": "holder"},
        "checkpoint_text": {"ref": "safeText"}, "reset_button": {"ref": "safeReset"}}}]}]},
  {"id": "safeText", "name": "SafeText", "components": [{"type": "Text"}]},
  {"id": "safeReset", "name": "SafeReset"})" +
           extra + "]}";
}

struct RecoveryFixture : ::testing::Test {
    GameWorld g;
    // The handling value is static and outlives a single test, so it is set before each one to
    // keep the results independent of test order.
    void SetUp() override { UP_GRADE::SelectedHandling = 0.4f; }
    void load(const std::string& extra = "") {
        ASSERT_EQ(g.load(recoveryScene(extra)), "");
        seconds(0.25f); // the truck is placed on its start marker at 0.2 s
    }
    // Turns seconds into whole frames at 60 per second. The added half rounds to the nearest
    // frame, so 0.3 s gives 18 frames and 0.25 s gives 15, even if the float product lands
    // slightly low.
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
    engine::GameObject* truck() { return g.at("Holder/Truck"); }
    engine::RigidBody* body() { return truck()->getComponent<engine::RigidBody>(); }
    engine::VehicleController* vehicle() {
        return truck()->getComponent<engine::VehicleController>();
    }
    resetpoint* safe() { return truck()->getComponent<resetpoint>(); }
    rewardedTimer* rescue() { return rewardedTimer::instance.get(); }
    /// Carries the (kinematic) truck to `p` and lets the triggers see it there.
    void carryTo(const engine::Vec3& p) {
        // A finished reset hands the truck back to physics, so it is made kinematic again on each
        // carry; otherwise it could fall or roll away from `p` during the frames below. Those 3
        // frames also add 0.05 s to whatever timer is running.
        body()->isKinematic = true;
        truck()->transform().setPosition(p);
        g.frames(3);
    }
    float distanceTo(const engine::Vec3& p) {
        return glm::distance(truck()->transform().position(), p);
    }
    void pressCheckpointReset() {
        g.at("CheckpointReset")->getComponent<checkPointgeter>()->resetMe();
    }
    std::string rescueText() { return g.at("RescueText")->getComponent<engine::Text>()->text; }
    // Counts each request for `id` in the list of requests, so a test can tell one request from a
    // repeated one.
    int adsAsked(int id) {
        const auto& asked = AdManager::Instance(*g.world)->requested;
        return static_cast<int>(std::count(asked.begin(), asked.end(), id));
    }
};

// The joint is marked attached in the scene data itself, so the checkpoint tests get a coupled
// state without a trailer body or a coupling manoeuvre.
const char* kCoupledTrailer = R"(,
  {"name": "Hitch", "components": [{"type": "TruvexJoint", "fields": {"attached": true}}]})";

// Both tags mark safe points, but only the first kind shows the text and the reset control. The
// spots lie 30 m apart and their boxes are 4 m wide, so a visit to one cannot touch the other.
const char* kSafePoints = R"(,
  {"name": "Safe", "tag": "safepoints", "position": [-30, 1, 0], "rotation": [0, 45, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}}]},
  {"name": "QuietSafe", "tag": "safepoint11", "position": [-60, 1, 0], "rotation": [0, -45, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}}]})";

} // namespace

// --- checkpoints ----------------------------------------------------------------------

TEST_F(RecoveryFixture,
       CheckpointResetWithoutATrailerIgnoresCheckpointsAndRetunesTheTruckAtItsStart) {
    load();
    // Together with the 0.25 s in load() this passes the first half second, in which the reset
    // control does nothing.
    seconds(0.6f);
    carryTo(kCheckpoint);
    carryTo({80, 1, 80});
    // A marker value: if the reset leaves the tuning alone, 0.99 is still there afterwards.
    vehicle()->steeringAssistLinear = 0.99f;
    pressCheckpointReset();
    EXPECT_LT(distanceTo(kStart), 1e-3f) << "back on the level's start pose, not the checkpoint";
    EXPECT_NE(vehicle()->steeringAssistLinear, 0.99f) << "the tuning is written again";
}

TEST_F(RecoveryFixture, TheCheckpointResetControlDoesNothingInTheFirstHalfSecond) {
    load();
    carryTo({80, 1, 80});
    // About 0.3 s have passed here: 15 frames in load() and 3 in carryTo(). The 18 frames waited
    // below bring it to 0.6 s, so the two presses fall on either side of the half-second limit.
    pressCheckpointReset();
    EXPECT_LT(distanceTo({80, 1, 80}), 1e-3f);
    seconds(0.3f);
    pressCheckpointReset();
    EXPECT_LT(distanceTo(kStart), 1e-3f) << "ready once it has taken the truck";
}

TEST_F(RecoveryFixture, WithACoupledTrailerTheResetPutsTheTruckOnTheLastCheckpointPassed) {
    load(kCoupledTrailer);
    // Waits until the control is ready, so that the first press does nothing for want of a
    // checkpoint and not because it came too early.
    seconds(0.6f);
    carryTo({80, 1, 80});
    pressCheckpointReset();
    EXPECT_LT(distanceTo({80, 1, 80}), 1e-3f) << "no checkpoint passed yet: nothing to go back to";

    carryTo(kCheckpoint);
    carryTo({80, 1, 80});
    pressCheckpointReset();
    EXPECT_LT(distanceTo(kCheckpoint), 1e-3f);
    const engine::Quat facing = engine::quatFromEulerDegrees({0, kCheckpointYaw, 0});
    // A quaternion and its negative describe the same rotation, so the absolute value is compared;
    // 1 means the same facing.
    EXPECT_NEAR(std::abs(glm::dot(truck()->transform().rotation(), facing)), 1.0f, 1e-4f);
    EXPECT_FALSE(body()->isKinematic) << "physics takes the truck again at once";
}

// The real truck on level 1, driven up to speed, then the checkpoint reset pressed.
TEST(CheckpointReset, PutsARollingTruckOnItsStartAtRest) {
    LevelRun run(0);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    engine::RouteBot bot;
    auto* body = run.truck()->getComponent<engine::RigidBody>();
    // Drives for at most 480 frames, or 8 s, and stops as soon as the truck reaches 7 m/s.
    for (int i = 0; i < 60 * 8 && glm::length(body->velocity()) < 7.0f; ++i) {
        bot.drive(*run.g.world, *run.g.world->findObjectOfType<engine::Route>());
        run.g.frames(1);
    }
    // Pedal input left over from the bot would drive the truck off its start again after the
    // reset.
    engine::RouteBot::releaseInput(*run.g.world);
    // Without real speed before the press, the checks for standing still below would prove
    // nothing.
    ASSERT_GE(glm::length(body->velocity()), 7.0f);
    run.g.at("Canvas/CheckpointReset")->getComponent<checkPointgeter>()->resetMe();
    run.g.frames(1);
    const engine::Vec3 start =
        PlayerPositionManager::instance->startMarker(0)->transform().position();
    // This truck is moved by physics and not carried, so the limits leave room for a frame of
    // settling.
    EXPECT_LT(glm::distance(run.truck()->transform().position(), start), 0.5f);
    EXPECT_LT(glm::length(body->velocity()), 0.5f) << "it arrives standing";
    EXPECT_LT(glm::length(body->angularVelocity()), 0.5f);
}

// --- safe points ----------------------------------------------------------------------

TEST_F(RecoveryFixture, ASafePointIsUsedOnceAndItsResetControlStays) {
    load(kSafePoints);
    carryTo(kSafePoint);
    EXPECT_TRUE(g.active("SafeText"));
    carryTo({0, 1, 0});
    EXPECT_FALSE(g.active("SafeText"));
    // The second visit tells the two parts apart: the text belongs to the first visit only, while
    // the reset control stays once it has been earned.
    carryTo(kSafePoint);
    EXPECT_FALSE(g.active("SafeText")) << "driving back through the spot says nothing again";
    EXPECT_TRUE(g.active("SafeReset"));
}

TEST_F(RecoveryFixture, AQuietSafePointMovesTheResetTargetWithoutTextOrControl) {
    load(kSafePoints);
    carryTo({-60, 1, 0});
    // With text and control both off, the log entry is what shows that the trigger noticed the
    // truck.
    EXPECT_TRUE(g.world->log().contains("111"));
    // The scene does not load these two objects as inactive, so the checks also require that they
    // were switched off after loading.
    EXPECT_FALSE(g.active("SafeText"));
    EXPECT_FALSE(g.active("SafeReset"));
    carryTo({80, 1, 80});
    safe()->ReSet_Player_ONTRACK();
    EXPECT_LT(distanceTo({-60, 1, 0}), 1e-3f);
    const engine::Quat facing = engine::quatFromEulerDegrees({0, -45, 0});
    EXPECT_NEAR(std::abs(glm::dot(truck()->transform().rotation(), facing)), 1.0f, 1e-4f);
}

TEST_F(RecoveryFixture, ASafePointResetBeforeAnySafePointDoesNothing) {
    load(kSafePoints);
    carryTo({80, 1, 80});
    safe()->ReSet_Player_ONTRACK();
    EXPECT_LT(distanceTo({80, 1, 80}), 1e-3f);
    // Being put back takes control away for a moment, as the rescue onto the level's start shows
    // below, so a reset with no target must leave before that step.
    EXPECT_TRUE(vehicle()->canControl) << "the engine is not stopped either";
    EXPECT_TRUE(vehicle()->engineRunning);
}

// A reset in the two seconds between the fall and the offer: the fall no longer counts.
TEST_F(RecoveryFixture, ASafePointResetJustAfterAFallCancelsTheRescueOffer) {
    load(kSafePoints);
    carryTo(kSafePoint);
    carryTo(kFallZone);
    EXPECT_FALSE(g.at("Camera")->getComponent<engine::ChaseCamera>()->enabled());
    seconds(0.5f);
    safe()->ReSet_Player_ONTRACK();
    EXPECT_LT(distanceTo(kSafePoint), 1e-3f);
    EXPECT_TRUE(g.at("Camera")->getComponent<engine::ChaseCamera>()->enabled())
        << "the driving camera is back";
    EXPECT_FALSE(g.at("Camera")->getComponent<lookat>()->enabled());
    // By the end about 8.5 s have passed since the fall, enough for the two-second delay and the
    // whole countdown. An offer that was still pending would have opened and failed the level by
    // then.
    seconds(8);
    EXPECT_FALSE(rescue()->istrue);
    EXPECT_FALSE(g.active("Rescue"));
    EXPECT_FALSE(g.active("Failed"));
    EXPECT_EQ(adsAsked(3), 0);
}

// --- the rescue offer -----------------------------------------------------------------

TEST_F(RecoveryFixture, AskingForTheRescueVideoRequestsSequenceSixAndTheCountdownGoesOn) {
    load();
    carryTo(kFallZone);
    seconds(2.0f);
    ASSERT_TRUE(rescue()->istrue);
    const float before = rescue()->timee;
    rescue()->showRewardedVideo();
    EXPECT_EQ(adsAsked(6), 1);
    // Six frames are 0.1 s, enough to show the countdown moving: asking for the video neither
    // pauses it nor closes the offer.
    g.frames(6);
    EXPECT_LT(rescue()->timee, before);
    EXPECT_TRUE(rescue()->istrue);
}

TEST_F(RecoveryFixture, AfterARescueALaterFallCountsDownFromSixAgainAndFailsOnce) {
    load(kSafePoints);
    carryTo(kSafePoint);
    carryTo(kFallZone);
    seconds(2.0f);
    ASSERT_TRUE(g.active("Rescue"));
    seconds(3.0f); // about 2 s left
    // The text drops the fraction: a little over 3 s into a count from six, just under 3 remain
    // and "2" is shown.
    EXPECT_EQ(rescueText(), "2");
    rescue()->watch_btnclicked();
    EXPECT_FALSE(g.active("Rescue"));
    EXPECT_LT(distanceTo(kSafePoint), 1e-3f);
    seconds(1.0f);
    EXPECT_FALSE(g.active("Failed"));

    carryTo(kFallZone);
    seconds(2.0f);
    ASSERT_TRUE(g.active("Rescue")) << "the second fall opens the offer again";
    g.frames(1);
    EXPECT_EQ(rescueText(), "5") << "a full countdown";
    seconds(3.8f);
    // These two checks bracket the end of the countdown: the level has not failed 3.8 s after the
    // text was read, but has 1.3 s later.
    EXPECT_FALSE(g.active("Failed"));
    seconds(1.3f);
    EXPECT_TRUE(g.active("Failed"));
    // Puts game time back to full speed whatever the failure did to it, so the next two seconds
    // really pass and a second failure would have time to show.
    g.world->time().setTimeScale(1);
    seconds(2);
    // The first fall ended in a rescue, so only the second may have asked for this ad.
    EXPECT_EQ(adsAsked(3), 1) << "the level fails once";
}

TEST_F(RecoveryFixture, AVideoWatchedBeforeAnySafePointPutsTheTruckBackOnTheLevelsStart) {
    load(kSafePoints);
    carryTo(kFallZone);
    seconds(2.0f);
    ASSERT_TRUE(g.active("Rescue"));
    rescue()->watch_btnclicked();
    EXPECT_FALSE(g.active("Rescue"));
    EXPECT_LT(distanceTo(kStart), 1e-3f) << "not left lying in the drop";
    // Control is withheld right after the truck is placed and must be back within 0.6 s, with
    // physics moving the truck again.
    EXPECT_FALSE(vehicle()->canControl);
    seconds(0.6f);
    EXPECT_TRUE(vehicle()->canControl);
    EXPECT_FALSE(body()->isKinematic);
    // Runs past the moment when the countdown would have ended, so a timer left running after the
    // rescue would fail the level here.
    seconds(6);
    EXPECT_FALSE(g.active("Failed")) << "the level goes on";
}

// --- slow motion ----------------------------------------------------------------------

TEST_F(RecoveryFixture, InsideTheSlowMotionZoneTheRescueCountdownRunsAtHalfSpeed) {
    load(R"(,
  {"id": "action", "name": "ActionCamera", "active": false, "components": [{"type": "lookat", "id": "actionLook", "enabled": false}]},
  {"name": "Slow", "position": [0, 1, 40], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "timeScalee", "fields": {"actionCamera": {"ref": "actionLook"}}}]})");
    carryTo(kFallZone); // the failure zone lies inside the slow-motion zone
    EXPECT_EQ(g.world->time().timeScale(), 0.5f);
    // The scene gives this camera no target, so finding the truck here shows that entering the
    // zone assigned it.
    EXPECT_EQ(g.at("ActionCamera")->getComponent<lookat>()->target.get(), truck());
    // With the 3 frames in carryTo() this makes 3.05 s of frames, or about 1.5 game seconds, short
    // of the two-second delay. The further 1.1 s brings it to 4.15 s, or nearly 2.1 game seconds,
    // just past it.
    seconds(3.0f);
    EXPECT_FALSE(rescue()->istrue) << "two game seconds take four at half speed";
    seconds(1.1f);
    ASSERT_TRUE(rescue()->istrue);
    // Leaving the zone has to undo both effects of entering it, the slowed time and the action
    // camera.
    carryTo({80, 1, 80});
    EXPECT_EQ(g.world->time().timeScale(), 1.0f);
    EXPECT_FALSE(g.at("ActionCamera")->getComponent<lookat>()->enabled());
}
