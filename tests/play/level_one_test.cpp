#include <gtest/gtest.h>

#include "level_run.h"
#include "play/saved_progress.h"
#include "play/time_manager.h"

using namespace testing_support;

TEST(LevelOne, TheBotWinsWithinTheTimeLimit) {
    LevelRun run(0);
    ASSERT_EQ(run.error, "");
    ASSERT_NE(run.truck(), nullptr);
    EXPECT_TRUE(run.truck()->activeInHierarchy()) << "placement activated the truck";
    run.closeObjective();
    const float limit = game::TimeManager::maxTime;
    const Outcome o = run.drive(limit + 10);
    const auto p = run.truck()->transform().position();
    ASSERT_EQ(o, Outcome::Won) << outcomeName(o) << " with the truck at " << p.x << ", " << p.y << ", " << p.z;
    EXPECT_GT(game::TimeManager::maxTime, 0.2f * limit) << "the bot should win with some time to spare";
    EXPECT_EQ(run.g.prefs->getInt(game::keys::PLAYER_CASH), 1000);
    EXPECT_EQ(run.g.prefs->getInt(game::keys::INCREASE_LEVEL), 1);
    EXPECT_EQ(run.g.prefs->getInt("levelTwo"), 1);
    EXPECT_EQ(run.g.world->time().timeScale(), 0.0f);
}
