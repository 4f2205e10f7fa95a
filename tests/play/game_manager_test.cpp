#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "game_fixture.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "play/saved_progress.h"

using namespace game;
using namespace testing_support;

namespace {

const char* kLevel = R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [
    {"type": "GameManager", "fields": {"mgameKorvan": "data/gameKorvan.json", "howManyLevels": 15,
      "pauseMenu": {"ref": "pause"}, "levelFailedMenu": {"ref": "failed"}, "levelCompleteMenu": {"ref": "complete"},
      "timesUp": {"ref": "timesup"}, "objectiveMenu": {"ref": "objective"}, "objText": {"ref": "objtext"},
      "nextBtn": {"ref": "next"}, "congo": {"ref": "congo"}, "levelSelectionLoading": {"ref": "nextload"},
      "restartLoading": {"ref": "restartload"}, "backLoading": {"ref": "backload"},
      "watchvideo_panel": {"ref": "rescue"}, "mTimeManager": {"ref": "tm"}}},
    {"type": "TimeManager", "id": "tm", "fields": {"mgameKorvan": "data/gameKorvan.json", "mGameManager": {"ref": "gm"},
      "timeText": {"ref": "clock"}, "tickSoundStartAt": 10}}]},
  {"name": "Ads", "components": [{"type": "AdManager"}]},
  {"name": "Canvas", "children": [
    {"id": "clock", "name": "Clock", "components": [{"type": "Text"}]},
    {"id": "pause", "name": "Pause"}, {"id": "failed", "name": "Failed"}, {"id": "timesup", "name": "TimesUp"},
    {"id": "rescue", "name": "Rescue"},
    {"id": "complete", "name": "Complete", "children": [{"id": "next", "name": "Next", "active": false}, {"id": "congo", "name": "Congo"}]},
    {"id": "objective", "name": "Objective", "children": [
      {"id": "objtext", "name": "Text", "components": [{"type": "Text", "fields": {"text": "Drive to the goal."}}]}]},
    {"id": "nextload", "name": "NextLoading", "active": false},
    {"id": "restartload", "name": "RestartLoading", "active": false},
    {"id": "backload", "name": "BackLoading", "active": false}]}
]})";

struct LevelFixture : ::testing::Test {
    GameWorld g;
    GameManager* gm = nullptr;
    void startLevel(int index) {
        PlayerPositionManager::currentLevel = index;
        ASSERT_EQ(g.load(kLevel), "");
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        g.frames(1);
    }
    std::vector<int> ads() { return AdManager::Instance(*g.world)->requested; }
    int cash() { return g.prefs->getInt(keys::PLAYER_CASH); }
};

} // namespace

TEST_F(LevelFixture, CreationHidesThePanelsAndSetsTheObjective) {
    startLevel(0);
    for (const char* panel :
         {"Canvas/Pause", "Canvas/Failed", "Canvas/Complete", "Canvas/Objective", "Canvas/TimesUp"})
        EXPECT_FALSE(g.active(panel)) << panel;
    EXPECT_EQ(g.world->time().timeScale(), 1.0f);
    EXPECT_EQ(g.at("Canvas/Objective/Text")->getComponent<engine::Text>()->text,
              gm->mgameKorvan->levelObjectives[0]);
}

TEST_F(LevelFixture, OnlyTheFirstTenObjectivesAreShown) {
    startLevel(9);
    EXPECT_EQ(g.at("Canvas/Objective/Text")->getComponent<engine::Text>()->text,
              gm->mgameKorvan->levelObjectives[9]);
    GameWorld other;
    g.world.reset();
    PlayerPositionManager::currentLevel = 10;
    ASSERT_EQ(other.load(kLevel), "");
    EXPECT_EQ(other.at("Canvas/Objective/Text")->getComponent<engine::Text>()->text,
              "Drive to the goal.");
}

TEST_F(LevelFixture, TheLastLevelShowsCongratulationsInsteadOfNext) {
    startLevel(14);
    EXPECT_FALSE(g.at("Canvas/Complete/Next")->activeSelf());
    EXPECT_TRUE(g.at("Canvas/Complete/Congo")->activeSelf());
    gm->levelComplete();
    EXPECT_EQ(cash(), 1000);
    for (int i = 1; i < keys::kTrackLevels; ++i)
        EXPECT_FALSE(g.prefs->hasKey(keys::unlockKeyOfLevelIndex(i))) << i;
}

TEST_F(LevelFixture, AWinPaysCountsUnlocksAndFreezes) {
    startLevel(0);
    EXPECT_TRUE(g.at("Canvas/Complete/Next")->activeSelf());
    TimeManager::isTimerPaused = false;
    gm->levelComplete();
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), 1);
    EXPECT_EQ(g.prefs->getInt("levelTwo"), 1);
    EXPECT_TRUE(g.active("Canvas/Complete"));
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(ads(), (std::vector<int>{4}));
    // The same level won twice pays twice and counts twice.
    gm->levelComplete();
    EXPECT_EQ(cash(), 2000);
    EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), 2);
}

TEST_F(LevelFixture, WinningIndexThirteenUnlocksTheLastLevelAndNextGoesOn) {
    startLevel(13);
    gm->levelComplete();
    EXPECT_EQ(g.prefs->getInt("levelFifteen"), 1);
    gm->nextLevel();
    EXPECT_EQ(PlayerPositionManager::currentLevel, 14);
    EXPECT_TRUE(g.active("Canvas/NextLoading"));
    EXPECT_FALSE(g.active("Canvas/Complete"));
    EXPECT_EQ(g.world->time().timeScale(), 1.0f);
}

TEST_F(LevelFixture, PauseAndResumeDriveTimeAndTheCountdown) {
    startLevel(0);
    gm->readForGame();
    EXPECT_FALSE(TimeManager::isTimerPaused);
    gm->pauseGame();
    EXPECT_TRUE(g.active("Canvas/Pause"));
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    EXPECT_TRUE(TimeManager::isTimerPaused);
    const float frozen = TimeManager::maxTime;
    g.frames(60);
    EXPECT_EQ(TimeManager::maxTime, frozen);
    gm->resumeGame();
    g.frames(60);
    EXPECT_NEAR(TimeManager::maxTime, frozen - 1.0f, 1e-3f);
    gm->pauseGame();
    EXPECT_EQ(ads(), (std::vector<int>{2, 2})) << "one request per pause";
}

TEST_F(LevelFixture, TimeOutShowsTimesUpAndPaysNothing) {
    startLevel(0);
    gm->timesUpNow();
    EXPECT_TRUE(g.active("Canvas/TimesUp"));
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    EXPECT_EQ(cash(), 0);
    EXPECT_FALSE(g.prefs->hasKey(keys::INCREASE_LEVEL));
    EXPECT_FALSE(g.prefs->hasKey("levelTwo"));
    EXPECT_TRUE(ads().empty());
}

TEST_F(LevelFixture, FailureShowsTheFailedPanelHidesTheRescueAndAsksForAnAd) {
    startLevel(2);
    gm->levelFailed();
    EXPECT_TRUE(g.active("Canvas/Failed"));
    EXPECT_FALSE(g.active("Canvas/Rescue"));
    EXPECT_EQ(ads(), (std::vector<int>{3}));
    gm->restartGame();
    EXPECT_TRUE(g.active("Canvas/RestartLoading"));
    EXPECT_EQ(PlayerPositionManager::currentLevel, 2);
    gm->backToMain();
    EXPECT_TRUE(g.active("Canvas/BackLoading"));
    EXPECT_EQ(ads(), (std::vector<int>{3, 5}));
}

TEST_F(LevelFixture, PayAndUnlockRangesAreGuarded) {
    startLevel(0);
    gm->cashEarned(15);
    gm->cashEarned(-1);
    EXPECT_EQ(cash(), 0);
    gm->unlockLevels(14);
    gm->unlockLevels(-3);
    gm->unlockLevels(0);
    EXPECT_EQ(g.prefs->getInt("levelTwo"), 1);
    EXPECT_FALSE(g.prefs->hasKey("levelFifteen"));
}

TEST(SavedProgress, UnlockKeysByLevelIndex) {
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(0), "");
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(1), "levelTwo");
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(14), "levelFifteen");
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(15), "");
}
