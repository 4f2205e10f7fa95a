// The transformer and heavy-load zones on the real truck prefab.
#include <gtest/gtest.h>

#include "common/lookat.h"
#include "missions/heavy_load.h"
#include "missions/transformer_point.h"
#include "platform/core/game_time.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_fixture.h"
#include "vehicle/bodies.h"

using namespace game;
using namespace testing_support;

namespace {

// The truck on flat ground; the zones start hidden around it (shown = the truck drives in),
// a crate stands in a far zone of its own.
const char* kScene = R"({"objects": [
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2000, 1, 2000]}}]},
  {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck", "position": [0, 0.6, 0]},
  {"id": "drive", "name": "DriveCamera"},
  {"id": "action", "name": "ActionCamera", "active": false, "components": [{"type": "lookat"}]},
  {"name": "Transformer", "active": false, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [12, 8, 14]}},
     {"type": "transformerPoint", "fields": {"actionCamera": {"ref": "action"}, "drvCamera": {"ref": "drive"}, "action": true}}]},
  {"name": "Swapper", "active": false, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [12, 8, 14]}},
     {"type": "transformerPoint"}]},
  {"name": "Heavy", "active": false, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [12, 8, 14]}},
     {"type": "com"}]},
  {"name": "Crate", "position": [100, 0.5, 0], "components": [{"type": "RigidBody", "fields": {"mass": 50}},
     {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]},
  {"name": "CrateZone", "position": [100, 0.5, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 4, 4]}},
     {"type": "transformerPoint", "fields": {"action": true}}, {"type": "com"}]}
]})";

// Starts every zone test from the same state: the truck settled at the origin with body 0 on show
// and the three zones around it still hidden. The pointers are looked up once and belong to the
// world `g`.
struct ZoneFixture : ::testing::Test {
    GameWorld g;
    bodies* b = nullptr;
    engine::RigidBody* body = nullptr;
    engine::VehicleController* vehicle = nullptr;
    void SetUp() override {
        ASSERT_EQ(g.load(kScene), "");
        g.frames(2);
        engine::GameObject* truck = g.at("Truck");
        b = truck->getComponent<bodies>();
        body = truck->getComponent<engine::RigidBody>();
        vehicle = truck->getComponent<engine::VehicleController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them.
        ASSERT_TRUE(b && body && vehicle);
        // The heavy load tests use `coms[0]` as the empty truck's centre of mass and `coms[1]` as
        // the loaded one's.
        ASSERT_GE(b->coms.size(), 2u);
        // With body 0 chosen here, a `shownBody()` other than 0 later on proves that a swap took
        // place.
        b->changeCar_2(0);
        g.frames(2);
    }
    void gameSeconds(float s) {
        // Frames of real time at whatever the time scale is.
        const float scale = g.world->time().timeScale();
        // Slower game time needs more frames: at a scale of 0.5, 0.8 s of game time takes 96
        // frames. The scale is read once, so if it changes on the way the remaining frames run at
        // the new rate.
        g.frames(static_cast<int>(s / scale * 60 + 0.5f));
    }
    // Moves the truck well past every zone, the crate's at x = 100 included, then gives physics a
    // few frames to report the exit.
    void driveOut() {
        g.at("Truck")->transform().setPosition({300, 0.6, 0});
        g.frames(3);
    }
};

TEST_F(ZoneFixture, TheTransformerSwapsOnceInSlowMotionThenHidesAndGivesTimeBack) {
    g.at("Transformer")->setActive(true);
    g.frames(2);
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), transformerPoint::kSlowMotion);
    EXPECT_NE(b->shownBody(), 0) << "the selected truck's body is never the one swapped to";
    EXPECT_TRUE(g.active("ActionCamera"));
    EXPECT_FALSE(g.active("DriveCamera"));
    EXPECT_EQ(g.at("ActionCamera")->getComponent<lookat>()->target.get(), g.at("Truck"));

    // The truck leaves and comes back while the shot runs: no second swap.
    b->index = -7;
    driveOut();
    g.at("Truck")->transform().setPosition({0, 0.6, 0});
    g.frames(3);
    // -7 is a marker that a swap would overwrite, so finding it untouched shows that the second
    // entry did nothing.
    EXPECT_EQ(b->index, -7);

    // The 8 frames since the zone appeared add at most 0.13 s, so this stops short of the 1 s at
    // which the shot ends. The 0.3 s that follow carry it past.
    gameSeconds(0.8f);
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), transformerPoint::kSlowMotion)
        << "1 s of game time";
    gameSeconds(0.3f);
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), 1.0f);
    EXPECT_FALSE(g.at("Transformer")->activeSelf());
    EXPECT_FALSE(g.active("ActionCamera"));
    EXPECT_TRUE(g.active("DriveCamera"));
}

TEST_F(ZoneFixture, WithoutTheActionOnlyTheBodyChangesAndTheZoneStays) {
    g.at("Swapper")->setActive(true);
    g.frames(2);
    EXPECT_NE(b->shownBody(), 0);
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), 1.0f);
    b->index = -7;
    driveOut();
    g.at("Truck")->transform().setPosition({0, 0.6, 0});
    g.frames(3);
    // The same marker works the other way round here: it has to be gone, because a zone without
    // the action stays ready for the next drive-in.
    EXPECT_NE(b->index, -7) << "a second drive-in swaps again";
    EXPECT_TRUE(g.active("Swapper"));
}

// The crate's zone carries both behaviours, so either one acting on an object without `bodies`
// would show: slow motion from the first, the loaded mass from the second.
TEST_F(ZoneFixture, SomethingWithoutBodiesChangesNothing) {
    g.frames(5); // the crate sits in its zone
    EXPECT_FLOAT_EQ(g.world->time().timeScale(), 1.0f);
    EXPECT_TRUE(g.active("CrateZone"));
    EXPECT_FLOAT_EQ(g.at("Crate")->getComponent<engine::RigidBody>()->mass, 50.0f);
}

TEST_F(ZoneFixture, TheHeavyLoadWeighsTheTruckDownAndMovesItsWeightUntilItLeaves) {
    g.at("Heavy")->setActive(true);
    g.frames(3);
    EXPECT_FLOAT_EQ(body->mass, com::kLoadedMass);
    EXPECT_EQ(vehicle->centerOfMass.get(), b->coms[1].get());
    EXPECT_FALSE(b->coms[0]->activeSelf());

    driveOut();
    // The mass comes back from the entry of the body on show, which is body 0 since SetUp.
    EXPECT_FLOAT_EQ(body->mass, b->myCarBodies[0].mass);
    EXPECT_EQ(vehicle->centerOfMass.get(), b->coms[0].get());
    EXPECT_TRUE(b->coms[0]->activeSelf());
}

TEST_F(ZoneFixture, LeavingAlwaysGivesTheUnloadedMassWhateverTheTruckWeighedBefore) {
    struct Case {
        float before;   // what the truck weighed when it drove in
        float bodyMass; // what the body on show names (0: none)
        float after;
    };
    // The weight on arrival lies once above and once below the body's 9000, and both must end at
    // 9000, so the earlier mass is not what comes back. A body mass of 0 names none, and
    // `kUnloadedMass` takes its place.
    for (const Case c :
         {Case{60000, 9000, 9000}, Case{500, 9000, 9000}, Case{60000, 0, com::kUnloadedMass}}) {
        b->myCarBodies[0].mass = c.bodyMass;
        // The zone from the previous round is still active. It is hidden before the truck returns,
        // so that `before` can be set without the zone acting first.
        g.at("Heavy")->setActive(false);
        g.at("Truck")->transform().setPosition({0, 0.6, 0});
        g.frames(2);
        body->mass = c.before;
        g.at("Heavy")->setActive(true);
        g.frames(3);
        EXPECT_FLOAT_EQ(body->mass, com::kLoadedMass);
        driveOut();
        EXPECT_FLOAT_EQ(body->mass, c.after) << "before " << c.before << ", body " << c.bodyMass;
    }
}

// What the truck's chassis has: springs and dampers of every wheel, brakes, anti-roll.
struct Chassis {
    // Copies of the values in wheel order, so a snapshot stays as it was while the zone changes
    // the live wheels, and two snapshots can be compared index by index.
    std::vector<float> springs, dampers;
    float brake = 0, handbrake = 0, antiRoll = 0;
    explicit Chassis(const engine::VehicleController& v) {
        for (engine::WheelCollider* w : v.wheels()) {
            springs.push_back(w->suspensionSpring);
            dampers.push_back(w->suspensionDamper);
        }
        brake = v.brakeTorque;
        handbrake = v.handbrakeTorque;
        antiRoll = v.antiRollStiffness;
    }
};

TEST_F(ZoneFixture, TheLoadedChassisCarriesTheLoadAndIsTheEmptyOneAgainOnLeaving) {
    const Chassis empty(*vehicle);
    // Also keeps the loop over the springs below from passing on an empty list.
    ASSERT_EQ(empty.springs.size(), 6u);
    // Body 0's mass is the empty truck's weight, so this is how many times heavier the load makes
    // it.
    const float ratio = com::kLoadedMass / b->myCarBodies[0].mass;
    g.at("Heavy")->setActive(true);
    g.frames(3);
    const Chassis loaded(*vehicle);
    for (std::size_t i = 0; i < empty.springs.size(); ++i) {
        // Springs that stiffen by the same factor as the weight leave the truck standing at about
        // the same height, loaded or empty.
        EXPECT_FLOAT_EQ(loaded.springs[i], empty.springs[i] * ratio) << "wheel " << i;
        EXPECT_FLOAT_EQ(loaded.dampers[i], empty.dampers[i] * ratio) << "wheel " << i;
    }
    EXPECT_FLOAT_EQ(loaded.antiRoll, empty.antiRoll * ratio);
    // Stronger brakes, but not as much stronger as the truck is heavier: longer stops.
    EXPECT_GT(loaded.brake, empty.brake * 2);
    // Together with the bound above, this needs a ratio over 2.5. At a ratio of 4, for instance,
    // the brakes would have to be between 2 and 3.2 times as strong.
    EXPECT_LT(loaded.brake, empty.brake * ratio * 0.8f);
    EXPECT_FLOAT_EQ(loaded.handbrake / empty.handbrake, loaded.brake / empty.brake);
    // Standing loaded, it rides on its springs, clear of the bump stops, and settles.
    g.frames(180);
    for (engine::WheelCollider* w : vehicle->wheels())
        EXPECT_LT(w->compression(), w->suspensionDistance * 0.8f);
    EXPECT_LT(glm::length(body->angularVelocity()), 0.01f);

    driveOut();
    const Chassis after(*vehicle);
    // The vectors are compared exactly, with no tolerance, so even a rounding error left over from
    // scaling up and back would fail.
    EXPECT_EQ(after.springs, empty.springs);
    EXPECT_EQ(after.dampers, empty.dampers);
    EXPECT_FLOAT_EQ(after.brake, empty.brake);
    EXPECT_FLOAT_EQ(after.handbrake, empty.handbrake);
    EXPECT_FLOAT_EQ(after.antiRoll, empty.antiRoll);
    // A second load is taken from the empty chassis again, not on top of the first.
    g.at("Truck")->transform().setPosition({0, 0.6, 0});
    g.frames(3);
    // Scaling the already loaded springs would give the ratio squared here.
    EXPECT_FLOAT_EQ(Chassis(*vehicle).springs[0], empty.springs[0] * ratio);
}

} // namespace
