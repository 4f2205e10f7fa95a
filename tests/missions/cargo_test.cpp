/*
 * Checks two pieces of cargo scenery: a parachute drop set off by driving through a trigger, and a
 * parent object that shows the load of the current level. The first test moves a tagged box into
 * the drop spot and follows the load down to the ground. The second passes the level through the
 * global runState, which it sets before loading the scene.
 */
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "missions/cargo.h"
#include "platform/media/animator.h"
#include "play/game_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// A drop spot over flat ground, its parachute hidden, and a mover the test tags.
std::string dropScene(const std::string& moverTag) {
    // The mover starts at z 20, clear of the trigger, which ends at z 3. The load hangs 30 m to
    // the side, so it lands on the ground and not on the mover. The canopy's clip does not play by
    // itself, so a playing clip proves that the drop spot started it.
    return R"({"objects": [
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"name": "DropSpot", "position": [0, 2, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 4, 6]}},
    {"type": "parachuitcontroller", "fields": {"anim": {"ref": "anim"}, "parasuit": {"ref": "drop"}}}]},
  {"id": "drop", "name": "Drop", "active": false, "children": [
    {"name": "Load", "position": [30, 6, 0], "components": [{"type": "RigidBody", "fields": {"mass": 100}},
      {"type": "BoxCollider"}, {"type": "off_parachut", "fields": {"parachuit": {"ref": "canopy"}}}],
     "children": [{"id": "canopy", "name": "Canopy", "components": [{"type": "Animation", "id": "anim", "fields": {
       "clips": [{"name": "Parachuit animation", "duration": 1, "loop": true}], "playAutomatically": false}}]}]}]},
  {"name": "Mover", "tag": ")" +
           moverTag +
           R"(", "position": [0, 1, 20], "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
    {"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}]}
]})";
}

} // namespace

TEST(Parachute, OpensWhenThePlayerDrivesThroughTheDropSpotOnly) {
    // Trailer and Untagged are the counter-cases: they enter the same trigger and must leave the
    // drop hidden.
    for (const char* tag : {"Player", "Trailer", "Untagged"}) {
        GameWorld g;
        ASSERT_EQ(g.load(dropScene(tag)), "");
        g.frames(2);
        EXPECT_FALSE(g.active("Drop"));
        g.at("Mover")->transform().setPosition({0, 1, 0});
        g.frames(2);
        const bool player = std::string(tag) == "Player";
        EXPECT_EQ(g.active("Drop"), player) << tag;
        if (!player) continue;
        auto* anim = g.at("Drop/Load/Canopy")->getComponent<engine::Animation>();
        EXPECT_TRUE(anim->isPlaying("Parachuit animation"));
        EXPECT_TRUE(g.active("Drop/Load/Canopy"));
        // The load comes down; its first touch of the ground takes the parachute away.
        g.frames(200);
        // 200 frames are 3.3 s, ample for a fall of about 6 m. Only the canopy goes; the load
        // stays active.
        EXPECT_FALSE(g.active("Drop/Load/Canopy"));
        EXPECT_TRUE(g.active("Drop/Load"));
    }
}

TEST(CargoManager, SwitchesOnTheSetOfTheLevelPlayed) {
    // currentLevel counts from 0 and the children from L1, so level 2 must show L3. All three
    // start inactive.
    for (int level : {0, 2}) {
        GameWorld g;
        runState.currentLevel = level;
        ASSERT_EQ(
            g.load(
                R"({"objects": [{"name": "Cargo", "components": [{"type": "cargoManager"}], "children": [
            {"name": "L1", "active": false}, {"name": "L2", "active": false}, {"name": "L3", "active": false}]}]})"),
            "");
        g.frames(1);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(g.active("Cargo/L" + std::to_string(k + 1)), k == level) << level << " " << k;
    }
}
