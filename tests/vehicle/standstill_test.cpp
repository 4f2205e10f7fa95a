// A truck that stands still: stopped on the county's steepest road, with the brakes held
// by the player or by themselves, it does not creep down the hill or shake on its
// springs for a whole minute, empty or loaded, alone or with a loaded trailer coupled.
#include <gtest/gtest.h>

#include <cstdio>

#include "play/level_run.h"
#include "slope_hold.h"
#include "vehicle/trailer_coupling.h"

using namespace testing_support;

namespace {

enum class Hold { Nothing, Handbrake, BrakeInManual };

struct Stand {
    float creepCm = 0;  // how far it moved in the minute
    float fastest = 0;  // the fastest it moved in the minute, m/s (shaking shows here)
    float mostTurn = 0; // the fastest it turned, rad/s
    float downhill = 0; // share of the creep that went down the slope (1 all of it)
};

Stand standOnTheHaulRoad(bool uphill, float extraKg, Hold hold) {
    HaulRoad road(-550, uphill, extraKg);
    EXPECT_EQ(road.error, "");
    Stand out;
    if (!road.error.empty()) return out;
    if (hold == Hold::BrakeInManual) engine::VehicleSettings::of(*road.g.world).manualGears = true;
    // The pedals are tested on their own, without the automatic hold behind them.
    road.v->autoHold = hold == Hold::Nothing;
    // Set down with the handbrake on, as a player stops; then the chosen way of holding.
    road.drive(0, 0, 1);
    road.seconds(4);
    road.drive(0, hold == Hold::BrakeInManual ? 1.0f : 0.0f, hold == Hold::Handbrake ? 1.0f : 0.0f);
    // Handed from the rear wheels to all of them, a loaded truck settles by a fraction of
    // a millimetre in the first second.
    road.seconds(2);
    const engine::Vec3 from = road.position();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        road.g.frames(1);
        out.fastest = std::max(out.fastest, glm::length(road.body->velocity()));
        out.mostTurn = std::max(out.mostTurn, glm::length(road.body->angularVelocity()));
    }
    const engine::Vec3 moved = road.position() - from;
    out.creepCm = glm::length(moved) * 100.0f;
    // The road climbs toward -z: down the slope is +z and down.
    if (glm::length(moved) > 1e-6f)
        out.downhill =
            glm::dot(moved, glm::normalize(engine::Vec3(0, -24, 160))) / glm::length(moved);
    return out;
}

} // namespace

TEST(Standstill, TheTruckStaysPutOnTheSteepestRoadForAMinute) {
    struct Case {
        const char* what;
        bool uphill;
        float extraKg;
        Hold hold;
    };
    // The Hauler weighs 9 t; 8 t of load nearly doubles what the brakes must hold.
    const Case cases[] = {
        {"empty, facing uphill, no pedal", true, 0, Hold::Nothing},
        {"empty, facing downhill, no pedal", false, 0, Hold::Nothing},
        {"loaded, facing uphill, no pedal", true, 8000, Hold::Nothing},
        {"loaded, facing downhill, no pedal", false, 8000, Hold::Nothing},
        {"loaded, facing downhill, handbrake held", false, 8000, Hold::Handbrake},
        {"loaded, facing uphill, brake held (manual gears)", true, 8000, Hold::BrakeInManual},
    };
    for (const Case& c : cases) {
        const Stand s = standOnTheHaulRoad(c.uphill, c.extraKg, c.hold);
        std::printf("[ figure ] %s: creep %.3f cm/min, fastest %.4f m/s, turn %.4f rad/s\n", c.what,
                    s.creepCm, s.fastest, s.mostTurn);
        EXPECT_LT(s.creepCm, 1.0f) << c.what << ": less than 1 cm in a minute";
        EXPECT_LT(s.fastest, 0.01f) << c.what << ": no shaking on the springs";
        EXPECT_LT(s.mostTurn, 0.01f) << c.what << ": no rocking";
    }
}

TEST(Standstill, TheHoldLetsGoForTheThrottleAndTheTruckClimbsAway) {
    HaulRoad road(-550, true);
    ASSERT_EQ(road.error, "");
    road.drive(0, 0, 1);
    road.seconds(4);
    road.drive(0);
    road.seconds(1);
    EXPECT_TRUE(road.v->isHolding());
    const float startZ = road.position().z;
    road.drive(1);
    road.seconds(5);
    EXPECT_FALSE(road.v->isHolding());
    EXPECT_LT(road.position().z, startZ - 5.0f) << "drove on up the hill";
}

TEST(Standstill, WithoutTheHoldTheSameTruckRollsDownTheHill) {
    // Shows the slope is real: the hold is what keeps it there.
    HaulRoad road(-550, true);
    ASSERT_EQ(road.error, "");
    road.v->autoHold = false;
    road.seconds(4);
    const engine::Vec3 from = road.position();
    road.seconds(10);
    EXPECT_GT(road.position().z - from.z, 1.0f) << "rolled back down toward the foot";
}

// The rig of the first trailer level, coupled and set down on the haul road with a
// loaded trailer: the truck's brakes hold both, the trailer on its hitch, for a minute.
TEST(Standstill, ACoupledRigWithALoadedTrailerStaysPutOnTheSteepestRoad) {
    for (const bool uphill : {true, false}) {
        SCOPED_TRACE(uphill ? "facing uphill" : "facing downhill");
        LevelRun run(3);
        ASSERT_EQ(run.error, "");
        run.closeObjective();
        run.g.frames(10);
        game::TruvexJoint* hitch = game::TruvexJoint::instance.get();
        engine::GameObject* truck = run.truck();
        ASSERT_TRUE(hitch && truck && hitch->trailer);
        engine::GameObject* trailer = hitch->trailer.get();
        // Backed onto the trailer's eye as the level's bot does it, and coupled.
        engine::GameObject* coupling = hitch->gameObject();
        engine::GameObject* truckHitch = run.g.world->findWithTag("Joint_01");
        ASSERT_NE(truckHitch, nullptr);
        truck->transform().setRotation(trailer->transform().rotation());
        truck->transform().setPosition(truck->transform().position() +
                                       coupling->transform().position() -
                                       truckHitch->transform().position());
        run.g.frames(3);
        ASSERT_TRUE(hitch->attached);
        auto* trailerBody = trailer->getComponent<engine::RigidBody>();
        trailerBody->mass += 8000; // a load of 8 t in the box

        // Onto the haul road, the trailer following on its hitch as after a reset.
        auto* body = truck->getComponent<engine::RigidBody>();
        auto* v = truck->getComponent<engine::VehicleController>();
        const float z = -550;
        const auto ground =
            engine::physicsOf(*run.g.world)
                ->raycast(engine::Vec3(kHaulRoadX, 60, z), engine::Vec3(0, -1, 0), 100.0f, body);
        ASSERT_TRUE(ground);
        truck->transform().setPositionAndRotation(
            engine::Vec3(kHaulRoadX, ground->point.y + 1.6f, z),
            glm::angleAxis(glm::radians(uphill ? 180.0f : 0.0f), engine::Vec3(0, 1, 0)));
        body->setVelocity(engine::Vec3(0));
        body->setAngularVelocity(engine::Vec3(0));
        hitch->followTruck();
        // Set down with the handbrake on, then left to the brakes' own hold.
        v->handbrakeInput = 1;
        run.g.frames(4 * 60);
        v->handbrakeInput = 0;
        run.g.frames(2 * 60);
        ASSERT_EQ(run.outcome(), Outcome::Running);
        EXPECT_TRUE(v->isHolding());
        const engine::Vec3 truckFrom = truck->transform().position();
        const engine::Vec3 trailerFrom = trailer->transform().position();
        float fastest = 0, mostTurn = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            run.g.frames(1);
            for (engine::RigidBody* b : {body, trailerBody}) {
                fastest = std::max(fastest, glm::length(b->velocity()));
                mostTurn = std::max(mostTurn, glm::length(b->angularVelocity()));
            }
        }
        const float truckCm = glm::distance(truck->transform().position(), truckFrom) * 100;
        const float trailerCm = glm::distance(trailer->transform().position(), trailerFrom) * 100;
        std::printf("[ figure ] rig with an 8 t load, %s: truck creep %.3f cm/min, trailer %.3f "
                    "cm/min, fastest %.4f m/s, turn %.4f rad/s\n",
                    uphill ? "facing uphill" : "facing downhill", truckCm, trailerCm, fastest,
                    mostTurn);
        EXPECT_LT(truckCm, 1.0f);
        EXPECT_LT(trailerCm, 1.0f);
        EXPECT_LT(fastest, 0.01f) << "no shaking on the springs or the hitch";
        EXPECT_LT(mostTurn, 0.01f) << "no rocking";
        EXPECT_TRUE(hitch->attached);
    }
}
