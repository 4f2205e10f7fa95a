/*
 * Drives the first three levels with the route bot and checks each result and what it leaves in
 * the saved preferences. Each parameter gives a level and the unlock key its win must set. The run
 * is loaded, its objective closed, and then driven to an outcome.
 */
#include <gtest/gtest.h>

#include "common/saved_progress.h"
#include "level_run.h"
#include "play/time_manager.h"

using namespace testing_support;

namespace {
struct Playable {
    int index;
    const char* unlocks;
};
class PlayableLevel : public ::testing::TestWithParam<Playable> {};
} // namespace

// The bot drives each finished level to its goal with time to spare: a careful player can
// too, and a level that needed the whole limit would be unfair.
TEST_P(PlayableLevel, TheBotWinsWithTimeToSpare) {
    const Playable lv = GetParam();
    LevelRun run(lv.index);
    ASSERT_EQ(run.error, "");
    ASSERT_NE(run.truck(), nullptr);
    EXPECT_TRUE(run.truck()->activeInHierarchy()) << "placement activated the truck";
    run.closeObjective();
    // The limit is copied before the drive because maxTime holds the time left afterwards. With a
    // limit of 100 s, a pass needs more than 15 s and less than 60 s left.
    const float limit = game::TimeManager::maxTime;
    // Ten seconds beyond the limit let a slow run end with its own outcome instead of still
    // running.
    const Outcome o = run.drive(limit + 10);
    const auto p = run.truck()->transform().position();
    ASSERT_EQ(o, Outcome::Won) << outcomeName(o) << " with the truck at " << p.x << ", " << p.y
                               << ", " << p.z;
    EXPECT_GT(game::TimeManager::maxTime, 0.15f * limit)
        << "left " << game::TimeManager::maxTime << " of " << limit;
    EXPECT_LT(game::TimeManager::maxTime, 0.6f * limit)
        << "the limit should still ask for a brisk drive";
    EXPECT_EQ(run.g.prefs->getInt(game::keys::PLAYER_CASH), 1000);
    EXPECT_EQ(run.g.prefs->getInt(game::keys::INCREASE_LEVEL), 1);
    EXPECT_EQ(run.g.prefs->getInt(lv.unlocks), 1);
    EXPECT_EQ(run.g.world->time().timeScale(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayableLevel,
                         ::testing::Values(Playable{0, "levelTwo"}, Playable{1, "levelThree"},
                                           Playable{2, "levelFour"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.index + 1);
                         });
