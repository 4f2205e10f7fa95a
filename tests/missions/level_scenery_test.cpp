// The scenery as the shipped gameplay scene places it: the arrow of every level, and the
// highway's traffic that must never reach the finish line it shares with level 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "missions/guidance.h"
#include "missions/traffic_controller.h"
#include "play/level_run.h"

using namespace game;
using namespace testing_support;

namespace {

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, AnArrowRidesOnTheTruckAndPointsTheWayToTheGoal) {
    LevelRun run(GetParam());
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    run.g.frames(5);
    Helper* arrow = run.g.world->findObjectOfType<Helper>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->Started);
    ASSERT_NE(run.truck(), nullptr);
    EXPECT_EQ(arrow->transform().parent(), &run.truck()->transform()) << "rides on the truck";
    ASSERT_NE(arrow->Target.get(), nullptr);
    // The first step: the trailer on the trailer levels, the first stop on the bus levels,
    // the goal everywhere else.
    const std::string first = arrow->Target->name();
    const int level = GetParam() + 1;
    if (level == 4 || level == 7 || level == 11 || level == 14)
        EXPECT_EQ(first, "TrailerArrow");
    else if (level == 5 || level == 9 || level == 15)
        EXPECT_EQ(first, "BusStop1");
    else
        EXPECT_TRUE(first == "Destination" || first == "FinishLine") << first;
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(0, 15));

TEST(HighwayTraffic, LoopsWithoutEverReachingTheFinishLine) {
    LevelRun run(12);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    std::vector<controller*> cars = run.g.world->findObjectsOfType<controller>();
    ASSERT_GE(cars.size(), 4u);
    engine::GameObject* finish = run.g.world->findPath("LevelItems/Level13Items/FinishLine");
    ASSERT_NE(finish, nullptr);
    const float finishX = finish->transform().position().x;
    // Long enough for every car to cover the stretch to the next one twice over.
    float eastmost = -1e9f;
    for (int s = 0; s < 80; ++s) {
        run.g.frames(60);
        for (controller* car : cars)
            eastmost = std::max(eastmost, car->transform().position().x);
        ASSERT_EQ(run.outcome(), Outcome::Running) << "after " << s + 1 << " s";
    }
    // A car's stop zone reaches 18 m ahead of it; the finish trigger is 3 m deep.
    EXPECT_LT(eastmost + 20.0f, finishX - 1.5f);
}

} // namespace
