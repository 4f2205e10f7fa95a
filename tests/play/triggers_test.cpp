/*
 * Checks what a level's trigger volumes and cargo do to the truck, the cameras, time, music and
 * the result panels. TriggerFixture loads a common scaffold of game manager, panels, ground,
 * camera and truck, and each test adds the object under test as extra scene text. Mostly the truck
 * starts inside the trigger or is moved into it, so no driving is involved. Delayed effects are
 * checked shortly before and shortly after they are due. A win or a failure stops time, so tests
 * that look for a second one set the time scale back to 1 first.
 */
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "common/saved_progress.h"
#include "game_fixture.h"
#include "common/lookat.h"
#include "platform/media/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_manager.h"
#include "play/goal_triggers.h"
#include "vehicle/nos.h"
#include "vehicle/recovery.h"

using namespace game;
using namespace testing_support;

namespace triggers_stand_in {

// A passenger as the passenger remover recognises it, for worlds where the boarding
// behaviours themselves are not registered.
class manController : public engine::Behaviour {
    // Gives the class its type name; the scenes and the lookup by name both use "manController".
    HR_TYPE(manController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<manController>&) {}
};

} // namespace triggers_stand_in

namespace {

// A level scaffold: controller and panels, flat ground, a camera rig, and a box "truck"
// that the test places where it wants it. `extra` adds the objects under test.
std::string scene(const std::string& extra, const std::string& truckAt = "[0, 1, 0]") {
    // As in other scenes built from text, a non-empty `extra` starts with a comma, and `truckAt`
    // is a JSON array. The truck's box is 1 m high, so at y 1 it hangs half a metre above the
    // ground, whose top is y 0. The object named "reset" is authored active, so a test that finds
    // it hidden sees the behaviours' work.
    return std::string(R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [
    {"type": "GameManager", "fields": {"levelCompleteMenu": {"ref": "complete"}, "levelFailedMenu": {"ref": "failed"},
      "watchvideo_panel": {"ref": "rescuePanel"}, "ActivePlayers": {"ref": "truck"}}},
    {"type": "rewardedTimer", "id": "rescue", "fields": {"watchvideo_panel": {"ref": "rescuePanel"}, "cam": {"ref": "look"},
      "dRV_Camera": {"ref": "chase"}, "timetext": {"ref": "rescueText"}, "ActivePlayers": {"ref": "truck"}}}]},
  {"id": "complete", "name": "Complete", "active": false},
  {"id": "failed", "name": "Failed", "active": false},
  {"id": "rescuePanel", "name": "Rescue", "active": false},
  {"id": "rescueText", "name": "RescueText", "components": [{"type": "Text"}]},
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 400]}}]},
  {"id": "cam", "name": "Camera", "components": [{"type": "ChaseCamera", "id": "chase", "fields": {"target": {"ref": "truck"}}},
    {"type": "lookat", "id": "look", "enabled": false, "fields": {"target": {"ref": "truck"}}}]},
  {"id": "holder", "name": "Holder", "children": [
    {"id": "truck", "name": "Truck", "tag": "Player", "position": )") +
           truckAt + R"(, "components": [
      {"type": "RigidBody", "fields": {"mass": 1000}}, {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}},
      {"type": "VehicleController"}, {"type": "resetpoint", "fields": {"Playerholder": {"ref": "holder"},
        "checkpoint_text": {"ref": "safeText"}, "reset_button": {"ref": "safeReset"}}}]}]},
  {"id": "safeText", "name": "SafeText", "components": [{"type": "Text"}]},
  {"id": "safeReset", "name": "reset"})" +
           extra + "]}";
}

struct TriggerFixture : ::testing::Test {
    GameWorld g;
    void load(const std::string& extra, const std::string& truckAt = "[0, 1, 0]") {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(g.load(scene(extra, truckAt)), "");
        g.frames(1);
    }
    engine::GameObject* truck() { return g.at("Holder/Truck"); }
    engine::RigidBody* body() { return truck()->getComponent<engine::RigidBody>(); }
    int cash() { return g.prefs->getInt(keys::PLAYER_CASH); }
    // Assumes 60 frames a second and rounds to the nearest frame: 1.05 s is 63 frames.
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
};

// The trigger reaches 5 m to each side of the origin, where the truck starts, so loading is enough
// to enter it. The fireworks are authored active on purpose: the test checks that the destination
// hides them at the start.
const char* kDestination = R"(,
  {"name": "Destination", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "DestinationManager", "fields": {"fireWorks": {"ref": "fw"}, "carCamra": {"ref": "cam"},
      "DestinationCamra": {"ref": "destCam"}, "Tag": "Player"}}]},
  {"id": "fw", "name": "FireWorks"},
  {"id": "destCam", "name": "DestinationCamera", "active": false})";

} // namespace

TEST_F(TriggerFixture, EnteringTheDestinationPlaysTheFinaleStopsTheTruckAndWinsSevenSecondsLater) {
    load(kDestination);
    EXPECT_FALSE(g.at("FireWorks")->activeSelf()) << "fireworks wait hidden";
    g.frames(2);
    EXPECT_TRUE(g.world->log().contains("inside the triggerEnterTruck"));
    EXPECT_TRUE(g.active("FireWorks"));
    EXPECT_TRUE(g.active("DestinationCamera"));
    EXPECT_FALSE(g.active("Camera"));
    seconds(1.05f);
    EXPECT_TRUE(body()->isKinematic) << "the truck stops dead a second later";
    // Together with the waits before it this comes to about 6.6 s, still short of the seven; the
    // next 0.6 s lead past them.
    seconds(5.5f);
    EXPECT_FALSE(g.active("Complete"));
    seconds(0.6f);
    EXPECT_TRUE(g.active("Complete"));
    EXPECT_EQ(cash(), 1000);
}

TEST_F(TriggerFixture, TouchingTheDestinationWinsAtOnce) {
    // The only collider here is solid, so the win has to come through the collision and not
    // through a trigger. The truck's underside starts at 2.5 m and the box's top is at 1 m; a fall
    // of 1.5 m takes a little over half a second.
    load(R"(,
  {"name": "Destination", "position": [0, 0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [6, 1, 6]}}, {"type": "DestinationManager", "fields": {"Tag": "Player"}}]})",
         "[0, 3, 0]");
    seconds(2);
    EXPECT_TRUE(g.world->log().contains("inside the CollsionEnterTruck"));
    EXPECT_TRUE(g.active("Complete"));
    EXPECT_EQ(cash(), 1000);
}

// The truck lands on the destination's solid top and inside its trigger in the same
// physics step: one win, paid once, however long the finale's own timer then runs.
TEST_F(TriggerFixture, TouchingAndEnteringTheDestinationInOneStepWinsTheLevelOnce) {
    load(R"(,
  {"name": "Ads", "components": [{"type": "AdManager"}]},
  {"name": "Destination", "position": [0, 0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"size": [6, 1, 6]}},
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 1, 6]}},
    {"type": "DestinationManager", "fields": {"Tag": "Player"}}]})",
         "[0, 3, 0]");
    seconds(1);
    ASSERT_TRUE(g.world->log().contains("inside the CollsionEnterTruck"));
    ASSERT_TRUE(g.world->log().contains("inside the triggerEnterTruck"));
    EXPECT_TRUE(g.active("Complete"));
    g.world->time().setTimeScale(1); // let the finale's 7 s call come due
    seconds(7.5f);
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), 1);
    // The whole list is compared, so a second request of any kind would fail the test too.
    EXPECT_EQ(AdManager::Instance(*g.world)->requested, (std::vector<int>{4}));
}

TEST_F(TriggerFixture, AnythingCrossingTheFinishLineBrakesTheTruckAndWinsTwoSecondsLater) {
    // The crate sits in the finish while the truck stays at the origin, 30 m away. The truck is
    // braked all the same, so the effect does not depend on what crossed the line.
    load(R"(,
  {"name": "Finish", "position": [30, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}},
    {"type": "finish", "fields": {"dRV_Camera": {"ref": "chase"}, "lookatt": {"ref": "look"}}}]},
  {"name": "Crate", "position": [30, 1, 0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]})");
    g.frames(2);
    EXPECT_FALSE(g.at("Camera")->getComponent<engine::ChaseCamera>()->enabled());
    EXPECT_TRUE(g.at("Camera")->getComponent<lookat>()->enabled());
    EXPECT_GE(truck()->getComponent<engine::VehicleController>()->brakeInput, 1.0f);
    // With the two frames above this is about 1.83 s, just before the win; 0.3 s more lead past
    // two seconds.
    seconds(1.8f);
    EXPECT_FALSE(g.active("Complete"));
    seconds(0.3f);
    EXPECT_TRUE(g.active("Complete"));
}

TEST_F(TriggerFixture, AFallOpensTheRescueOfferWhichFailsTheLevelOnceWhenItRunsOut) {
    load(R"(,
  {"name": "Drop", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "levelFaild", "fields": {"cam": {"ref": "look"}, "dRV_Camera": {"ref": "chase"}, "RTimer": {"ref": "rescue"}}}]},
  {"name": "Ads", "components": [{"type": "AdManager"}]})");
    g.frames(2);
    EXPECT_TRUE(g.world->log().contains("12121Truck"));
    EXPECT_TRUE(g.at("Camera")->getComponent<lookat>()->enabled());
    // The offer does not open at once, so the test waits two seconds for the panel.
    seconds(2.0f);
    ASSERT_TRUE(g.active("Rescue"));
    auto* rescue = rewardedTimer::instance.get();
    EXPECT_TRUE(rescue->istrue);
    g.frames(1);
    EXPECT_EQ(g.at("RescueText")->getComponent<engine::Text>()->text, "5");
    seconds(3.8f);
    EXPECT_TRUE(g.active("Rescue")) << "about five seconds to decide";
    // 3.8 s and then 1.3 s more bracket the five seconds of the offer.
    seconds(1.3f);
    EXPECT_FALSE(g.active("Rescue"));
    EXPECT_TRUE(g.active("Failed"));
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    // The failure has stopped time, which would also hold back a second, still pending failure.
    // Letting three more seconds run gives it the chance to show up in the count.
    g.world->time().setTimeScale(1);
    seconds(3);
    const auto& asked = AdManager::Instance(*g.world)->requested;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 3), 1) << "the level fails exactly once";
}

TEST_F(TriggerFixture,
       AWatchedVideoPutsTheTruckOnTheSafePointAndRestartsTheEngineHalfASecondLater) {
    load(R"(,
  {"name": "Safe", "tag": "safepoints", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}}]})");
    g.frames(2);
    EXPECT_TRUE(g.world->log().contains("222"));
    EXPECT_EQ(g.at("SafeText")->getComponent<engine::Text>()->text, "Your Position is Safe! ");
    EXPECT_TRUE(g.active("reset"));
    // Drive off: leaving the safe point retires it.
    body()->isKinematic = true;
    // Kinematic, the body is not moved by gravity or contacts, so the truck stays where it is put.
    // At 40 m it is far outside the trigger, and the frames that follow let the exit be noticed.
    truck()->transform().setPosition({40, 1, 0});
    g.frames(3);
    EXPECT_FALSE(g.active("SafeText"));
    EXPECT_FALSE(g.at("Safe")->activeSelf()) << "each safe point is used once";
    EXPECT_TRUE(g.active("reset")) << "the reset control stays";

    auto* rescue = rewardedTimer::instance.get();
    // Puts the offer by hand into the state it has while open, with 3 s left, so the button can be
    // pressed without first staging a fall.
    rescue->istrue = true;
    rescue->timee = 3;
    rescue->watch_btnclicked();
    auto* vehicle = truck()->getComponent<engine::VehicleController>();
    // The safe point has been switched off by now, yet its position is still the one returned to:
    // x goes from 40 back to 0 within the call.
    EXPECT_NEAR(truck()->transform().position().x, 0.0f, 1e-3f);
    EXPECT_FALSE(vehicle->canControl);
    EXPECT_FALSE(vehicle->engineRunning);
    EXPECT_TRUE(body()->isKinematic);
    EXPECT_FALSE(rescue->istrue);
    // The countdown goes back to its full 6, so a later offer does not begin with the 3 s that
    // were left.
    EXPECT_EQ(rescue->timee, 6.0f);
    seconds(0.25f);
    EXPECT_FALSE(g.at("Camera")->getComponent<lookat>()->enabled())
        << "the look-at camera lets go after 0.2 s";
    EXPECT_FALSE(vehicle->canControl);
    // 0.25 + 0.35 = 0.6 s after the press, past the half second after which control, engine and
    // physics come back together.
    seconds(0.35f);
    EXPECT_TRUE(vehicle->canControl);
    EXPECT_TRUE(vehicle->engineRunning);
    EXPECT_FALSE(body()->isKinematic);
}

TEST_F(TriggerFixture, DroppedCargoFailsTheLevelThreeSecondsLaterOnce) {
    load(R"(,
  {"name": "Bed", "position": [20, 3, 0], "children": [
    {"name": "Crate", "tag": "cargo", "components": [{"type": "RigidBody", "fields": {"mass": 50}},
      {"type": "BoxCollider"}, {"type": "iamDown"}]}]})");
    seconds(1);
    // Looked up by tag because the landing has taken the crate out of "Bed", so its old path no
    // longer leads to it.
    auto* crate = g.world->findWithTag("change");
    ASSERT_NE(crate, nullptr) << "the landed cargo is retagged";
    EXPECT_EQ(crate->transform().parent(), nullptr) << "and leaves its parent";
    EXPECT_FALSE(g.active("reset"));
    // From 3 m the crate lands in under 0.8 s, so the failure is due before 3.8 s. The checks at
    // 2.5 s and 4 s lie on either side of it.
    seconds(1.5f);
    EXPECT_FALSE(g.active("Failed"));
    seconds(1.5f);
    EXPECT_TRUE(g.active("Failed"));
}

TEST_F(TriggerFixture, TheSlowMotionZoneHalvesTimeWhileTheTruckIsInside) {
    load(R"(,
  {"id": "action", "name": "ActionCamera", "active": false, "components": [{"type": "lookat", "id": "actionLook", "enabled": false}]},
  {"name": "Slow", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "timeScalee", "fields": {"actionCamera": {"ref": "actionLook"}}}]})");
    g.frames(3);
    EXPECT_EQ(g.world->time().timeScale(), 0.5f);
    EXPECT_TRUE(g.active("ActionCamera"));
    body()->isKinematic = true;
    // 60 m away the truck is clearly outside the 10 m zone. At half speed the six frames amount to
    // three frames of game time in which the exit can be noticed.
    truck()->transform().setPosition({60, 1, 0});
    g.frames(6);
    EXPECT_EQ(g.world->time().timeScale(), 1.0f);
    EXPECT_FALSE(g.active("ActionCamera"));
}

TEST_F(TriggerFixture, TheFinishLineMutesTheMusicAndTheResultRestoresIt) {
    load(R"(,
  {"prefab": "prefabs/setting_controller.json", "name": "Settings"},
  {"name": "LevelMusic", "tag": "BGMusic", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}],
   "children": [{"name": "MusicMuted", "active": false}]},
  {"name": "Finish", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "finish", "fields": {"dRV_Camera": {"ref": "chase"}, "lookatt": {"ref": "look"}}}]})");
    // The source is authored not to play, so the test goes by its enabled flag and by the child
    // object that is active while the music is muted.
    auto* music = g.at("LevelMusic")->getComponent<engine::AudioSource>();
    g.frames(2);
    EXPECT_FALSE(music->enabled());
    EXPECT_TRUE(g.at("LevelMusic/MusicMuted")->activeSelf());
    seconds(2.1f); // the win calls EnableSounds
    EXPECT_TRUE(g.active("Complete"));
    EXPECT_TRUE(music->enabled());
    EXPECT_FALSE(g.at("LevelMusic/MusicMuted")->activeSelf());
}

TEST_F(TriggerFixture, TheFinishLineHoldsTheBrakeAllowsReverseAndEndsTheNitro) {
    load(R"(,
  {"name": "Finish", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "finish", "fields": {"dRV_Camera": {"ref": "chase"}, "lookatt": {"ref": "look"}}}]},
  {"id": "flame", "name": "Flame"})");
    auto* vehicle = truck()->getComponent<engine::VehicleController>();
    // Reverse is forbidden and the nitro switched on beforehand, so the checks at the end see a
    // change and not a default.
    vehicle->reverseAllowed = false;
    auto* nitro = truck()->addComponent<nos>();
    nitro->nitros = g.at("Flame");
    nitro->noss = true;
    body()->isKinematic = true;
    // Loading has already put the truck inside the finish, before the nitro existed. It is taken
    // out and brought back so that a fresh entry happens with the values set above.
    truck()->transform().setPosition({60, 1, 0});
    g.frames(3);
    truck()->transform().setPosition({0, 1, 0});
    g.frames(2);
    EXPECT_EQ(vehicle->brakeInput, 40000.0f) << "the second brake value stands";
    EXPECT_TRUE(vehicle->reverseAllowed);
    EXPECT_FALSE(nitro->noss);
    EXPECT_FALSE(g.at("Flame")->activeSelf());
}

TEST_F(TriggerFixture, LandedCargoLiftedAndDroppedAgainFailsTheLevelOnlyOnce) {
    load(R"(,
  {"name": "Bed", "position": [20, 3, 0], "children": [
    {"name": "Crate", "tag": "cargo", "components": [{"type": "RigidBody", "fields": {"mass": 50}},
      {"type": "BoxCollider"}, {"type": "iamDown"}]}]},
  {"name": "Ads", "components": [{"type": "AdManager"}]})");
    seconds(1);
    auto* crate = g.world->findWithTag("change");
    ASSERT_NE(crate, nullptr);
    // The crate no longer has a parent, so this is a lift back to 3 m in world space. It lands
    // again roughly a second before the first failure comes due.
    crate->transform().setPosition({20, 3, 0});
    seconds(3.0f); // lands a second time while the first failure is pending
    EXPECT_TRUE(g.active("Failed"));
    g.world->time().setTimeScale(1);
    // The second landing was at about 1.8 s, so a failure of its own would follow some three
    // seconds later. With time running again, these four seconds would bring it out.
    seconds(4);
    const auto& asked = AdManager::Instance(*g.world)->requested;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 3), 1);
}

TEST_F(TriggerFixture, ThePassengerRemoverTakesOnlyPassengersWithItsTag) {
    // The type has to be known before the scene text is loaded, since the scene names it. The
    // lookup avoids adding it a second time to a world that already has it.
    if (!g.world->types().find("manController"))
        g.world->types().add<triggers_stand_in::manController>();
    // All three bodies are kinematic and stand between x 48 and 52, inside the trigger's 45 to 55,
    // so position cannot explain who is removed. Only "Passenger" has both the tag and the
    // component; the other two lack one each.
    load(R"(,
  {"name": "Remover", "position": [50, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}},
    {"type": "destroyMan", "fields": {"myTag": "walker"}}]},
  {"name": "Passenger", "tag": "walker", "position": [50, 1, 0], "components": [
    {"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}, {"type": "manController"}]},
  {"name": "Bystander", "tag": "walker", "position": [52, 1, 0], "components": [
    {"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}]},
  {"name": "Stranger", "tag": "other", "position": [48, 1, 0], "components": [
    {"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}, {"type": "manController"}]})");
    g.frames(3);
    EXPECT_EQ(g.at("Passenger"), nullptr);
    EXPECT_NE(g.at("Bystander"), nullptr) << "tagged alike but no passenger";
    EXPECT_NE(g.at("Stranger"), nullptr) << "a passenger with another tag";
}

TEST_F(TriggerFixture, TheLoggingTriggerNamesThePlayerAndNothingElse) {
    load(R"(,
  {"name": "Logger", "position": [0, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 4, 10]}}, {"type": "levelup"}]},
  {"name": "Crate", "position": [2, 1, 2], "components": [{"type": "RigidBody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}]})");
    // Truck and crate are both inside the trigger, so the crate's absence from the log shows that
    // it was ignored, not missed. Despite its type name the component neither wins nor fails the
    // level.
    g.frames(2);
    EXPECT_TRUE(g.world->log().contains("CollidedTruck"));
    EXPECT_FALSE(g.world->log().contains("CollidedCrate"));
    EXPECT_FALSE(g.active("Complete"));
    EXPECT_FALSE(g.active("Failed"));
}

// Fields the behaviours fill in themselves are still fields: a scene may name them.
TEST(TriggerFields, ScenesMayNameEveryFieldTheBehavioursHold) {
    struct Case {
        const char* type;
        const char* fields;
    };
    const Case cases[] = {
        {"DestinationManager", R"({"playerRigidbody": {"ref": "body"}})"},
        {"iamDown", R"({"resetbtn": {"ref": "button"}})"},
        {"checkPointgeter", R"({"resetPlayr": {"ref": "resetter"}})"},
        {"resetpoint", R"({"count": 3})"},
    };
    // load() returns an empty string on success, so a field that the type does not accept shows up
    // as its error text. The button, body and resetter are there for the references to point at,
    // and no frame is run because only loading matters.
    for (const Case& c : cases) {
        GameWorld g;
        const std::string text = std::string(R"({"objects": [
  {"id": "button", "name": "Button"},
  {"name": "Body", "components": [{"type": "RigidBody", "id": "body"}, {"type": "resetPlayer", "id": "resetter"}]},
  {"name": "Subject", "components": [{"type": ")") +
                                 c.type + R"(", "fields": )" + c.fields + "}]}]}";
        EXPECT_EQ(g.load(text), "") << c.type;
    }
}
