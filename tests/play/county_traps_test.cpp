// The county has no traps: on level 2, a player who ignores the bend and drives straight
// on meets a barrier at the edge of the gorge instead of dropping 30 m into it.
#include <gtest/gtest.h>

#include "level_run.h"
#include "platform/vehicle/upright_reset.h"

using namespace testing_support;

TEST(CountyTraps, DrivingStraightOnAtLevelTwosBendStopsAtTheGorgeBarrier) {
    LevelRun run(1, 1.0f); // fully upgraded: the fastest way into the barrier
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    engine::GameObject* truck = run.truck();
    ASSERT_NE(truck, nullptr);
    run.g.world->input().setAxis("throttle", 1);
    float lowest = truck->transform().position().y, furthest = -1e9f;
    for (int i = 0; i < 40 * 60 && run.outcome() == Outcome::Running; ++i) {
        run.g.frames(1);
        lowest = std::min(lowest, truck->transform().position().y);
        furthest = std::max(furthest, truck->transform().position().z);
    }
    run.g.world->input().setAxis("throttle", 0);
    EXPECT_GT(furthest, -275.0f) << "it did drive up to the gorge's edge";
    EXPECT_GT(lowest, -3.0f) << "and stayed on top";
    EXPECT_LT(furthest, -258.0f) << "held back by the barrier at the edge";
}
