// The shipped cargo levels as a player drives them: the load rides loose on the truck, so
// a careful drive keeps it on and a hard brake throws it off; the level then fails, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/ad_manager.h"
#include "app/mission_bot.h"
#include "missions/cargo.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/goal_triggers.h"
#include "play/level_run.h"

using namespace game;
using namespace testing_support;

namespace {

struct CargoLevel {
    int levelIndex;
    /// How long the bot drives with its care for the load before the hard brake.
    float carefulSeconds;
    /// The heavy-load zone has the truck by then.
    bool loadedByThen;
};

class CargoRide : public ::testing::TestWithParam<CargoLevel> {};

// A piece still rides when it sits over the truck's shell, no lower than its top.
bool onTheTruck(engine::GameObject& piece, engine::GameObject& truck) {
    const engine::Transform& t = truck.transform();
    const engine::Vec3 local =
        glm::inverse(t.rotation()) * (piece.transform().position() - t.position());
    auto* shell = truck.getComponent<engine::BoxCollider>();
    if (!shell) return false;
    const engine::Vec3 half = shell->size * 0.5f;
    const engine::Vec3 c = shell->center;
    return std::fabs(local.x - c.x) < half.x && std::fabs(local.z - c.z) < half.z &&
           local.y > c.y + half.y - 0.2f;
}

int piecesDown(engine::World& world) {
    int down = 0;
    for (iamDown* piece : world.findObjectsOfType<iamDown>())
        down += !piece->gameObject()->compareTag("cargo");
    return down;
}

int failures(AdManager& ads) {
    return static_cast<int>(std::count(ads.requested.begin(), ads.requested.end(), 3));
}

} // namespace

TEST_P(CargoRide, CarefulDrivingKeepsTheLoadOnAndAHardBrakeThrowsItOffFailingOnce) {
    const CargoLevel level = GetParam();
    LevelRun run(level.levelIndex);
    ASSERT_EQ(run.error, "");
    // The ad sequence a failed level asks the scene's mediation for counts the failures.
    AdManager* ads = AdManager::Instance(*run.g.world);
    ASSERT_NE(ads, nullptr);
    const int failedBefore = failures(*ads);
    run.closeObjective();
    run.g.frames(60);
    auto* load = run.g.world->findObjectOfType<cargoLoad>();
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->loaded());
    engine::GameObject* truck = run.truck();
    ASSERT_NE(truck, nullptr);
    const std::vector<iamDown*> pieces = run.g.world->findObjectsOfType<iamDown>();
    ASSERT_GE(pieces.size(), 2u);

    // Careful: the bot with its care for the load, as the level's own run has it.
    app::MissionBot careful;
    engine::RouteBot bot;
    const engine::Vec3 start = truck->transform().position();
    for (int f = 0; f < static_cast<int>(level.carefulSeconds * 60); ++f) {
        if (auto* route = run.g.world->findObjectOfType<engine::Route>())
            careful.drive(*run.g.world, *route, bot);
        run.g.frames(1);
        ASSERT_EQ(run.outcome(), Outcome::Running) << "after " << f / 60.0f << " s";
    }
    EXPECT_GT(glm::distance(truck->transform().position(), start), 60.0f) << "on its way";
    EXPECT_EQ(piecesDown(*run.g.world), 0);
    for (iamDown* piece : pieces)
        EXPECT_TRUE(onTheTruck(*piece->gameObject(), *truck)) << piece->gameObject()->name();
    auto* body = truck->getComponent<engine::RigidBody>();
    EXPECT_EQ(body->mass == 40000.0f, level.loadedByThen) << "mass " << body->mass;

    // Rough: floor it to 30 km/h, then stamp on the brake.
    engine::RouteBot::releaseInput(*run.g.world);
    auto* v = truck->getComponent<engine::VehicleController>();
    engine::Input& in = run.g.world->input();
    for (int f = 0; f < 8 * 60 && v->speedKmh() < 30.0f; ++f) {
        in.setAxis("throttle", 1);
        run.g.frames(1);
    }
    EXPECT_GE(v->speedKmh(), 30.0f);
    in.setAxis("throttle", 0);
    in.setAxis("brake", 1);
    bool stopped = false;
    for (int f = 0; f < 10 * 60 && run.outcome() == Outcome::Running; ++f) {
        run.g.frames(1);
        stopped |= v->speedKmh() < 1.0f;
    }
    EXPECT_TRUE(stopped) << "the brakes stop the truck, loaded or not";
    EXPECT_GE(piecesDown(*run.g.world), 1) << "the load came off";
    EXPECT_EQ(run.outcome(), Outcome::Failed);
    // Every piece that comes down after the first is no second failure.
    run.g.frames(10 * 60);
    EXPECT_EQ(failures(*ads) - failedBefore, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, CargoRide,
                         ::testing::Values(CargoLevel{5, 25.0f, false},
                                           CargoLevel{11, 50.0f, true}),
                         [](const ::testing::TestParamInfo<CargoLevel>& info) {
                             return "level" + std::to_string(info.param.levelIndex + 1);
                         });
