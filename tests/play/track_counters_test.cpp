// The difficulty track's counters and announcements: the placement table, the task
// counter paying and counting down, the win and the loss excluding each other, and the
// saved counters the next-level button advances.
#include <gtest/gtest.h>

#include "platform/core/game_time.h"
#include "play/track/player_position_holdar.h"
#include "shop/store_controller.h"
#include "track_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

// Levels count from 1 while the arrays here count from 0, hence level - 1. The enemy count does
// not rise steadily: level 4 goes back from five to four as the tasks go from one to two. Outside
// 1 to 10 the lookup returns null, so callers have to check before reading a row.
TEST(TrackPlacement, TableGivesEnemiesAndTasksPerLevel) {
    const int enemies[] = {3, 4, 5, 4, 6, 7, 8, 8, 8, 10};
    const int tasks[] = {1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    for (int level = 1; level <= 10; ++level) {
        const PlacementRow* row = placementRow(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_EQ(row->totalEnemies, enemies[level - 1]) << level;
        EXPECT_EQ(row->taskTotal, tasks[level - 1]) << level;
    }
    EXPECT_EQ(placementRow(0), nullptr);
    EXPECT_EQ(placementRow(11), nullptr);
    EXPECT_EQ(placementRow(-1), nullptr);
}

// The tests start a level first, then replace its totals and call the counter's start() again so
// that it counts from the new numbers. Writing the totals before the level starts would leave them
// open to being replaced by the level's own.
struct Counter : ::testing::Test {
    TrackWorld g;
};

// The first two enemies must reveal nothing; the third brings up both the task and its note, yet
// does not win, because a task is still open. Three enemies at 100 each make the 300 coins, and
// the task adds none.
TEST_F(Counter, EnemiesPayAndRevealTheTaskThenOneTaskWins) {
    g.start(1);
    g.counter().TotalEnemies = 3;
    g.counter().TaskTotal = 1;
    g.counter().start();
    g.counter().EnemyDec();
    g.counter().EnemyDec();
    EXPECT_FALSE(g.active("Task1"));
    EXPECT_FALSE(g.active("NotePanel"));
    g.counter().EnemyDec();
    EXPECT_TRUE(g.active("Task1"));
    EXPECT_TRUE(g.active("NotePanel"));
    EXPECT_EQ(g.text("NoteText"), "Hi, Look in Radar & Find SMG_ GUN Before TimeOut !");
    EXPECT_FALSE(g.ui().LevelUpp);
    g.counter().TaskDec();
    EXPECT_EQ(g.counter().TaskLeft, 0);
    EXPECT_TRUE(g.ui().LevelUpp);
    EXPECT_FLOAT_EQ(g.coins(), 300);
}

TEST_F(Counter, EveryEnemyPaysButTheCountStopsAtZero) {
    g.start(1);
    g.counter().TotalEnemies = 3;
    g.counter().TaskTotal = 1;
    g.counter().start();
    // Two more than the total: all five are paid, 5 * 100 = 500, while the number left stays at 0
    // and does not go negative.
    for (int i = 0; i < 5; ++i)
        g.counter().EnemyDec();
    g.frames(1);
    EXPECT_EQ(g.counter().EnemiesLeft, 0);
    EXPECT_EQ(g.text("Count"), "0 / 3");
    EXPECT_FLOAT_EQ(g.coins(), 500);
}

TEST_F(Counter, EnemiesArePaidThroughTheShopsCountersAndRaiseTheBestScore) {
    // Both savings are stored before the level starts. The best score is measured against what
    // this run earned, not against the total: 200 leaves 250 standing and 300 replaces it,
    // although the total has reached 1300.
    g.prefs->setFloat(keys::TotalScore, 1000);
    g.prefs->setFloat(keys::HighScore, 250);
    g.start(1);
    g.counter().TotalEnemies = 3;
    g.counter().start();
    g.counter().EnemyDec();
    g.counter().EnemyDec();
    g.frames(1);
    EXPECT_FLOAT_EQ(g.prefs->getFloat(keys::HighScore), 250) << "200 earned is below the best";
    g.counter().EnemyDec();
    g.frames(1);
    EXPECT_FLOAT_EQ(g.coins(), 1300);
    EXPECT_FLOAT_EQ(StoreController::Instance->totalScore, 1300);
    EXPECT_FLOAT_EQ(g.prefs->getFloat(keys::HighScore), 300);
}

// Unlike level 1, where the last enemy reveals the task object at once, level 4 then changes only
// the note. Task4 and the timer panel wait until the first of the two tasks is done, and the win
// waits for the second.
TEST_F(Counter, TwoTasksAdvanceTheNotificationAndTheSecondWins) {
    g.start(4);
    g.counter().TotalEnemies = 1;
    g.counter().TaskTotal = 2;
    g.counter().start();
    g.counter().EnemyDec();
    EXPECT_EQ(g.text("NoteText"), "FIND RPG ROCKET LAUNCHER TO DESTROY ENEMY TANK");
    EXPECT_FALSE(g.active("Task4"));
    g.counter().TaskDec();
    EXPECT_EQ(g.text("NoteText"), "FIND ARMY TANK & DESTROY IT WITH ROCKET LAUNCHER WITHIN TIME");
    EXPECT_TRUE(g.active("Task4"));
    EXPECT_TRUE(g.active("TimerPanel"));
    EXPECT_FALSE(g.ui().LevelUpp);
    g.counter().TaskDec();
    EXPECT_TRUE(g.ui().LevelUpp);
    // A task with none left changes nothing and never goes below zero.
    g.counter().TaskDec();
    EXPECT_EQ(g.counter().TaskLeft, 0);
    // Tasks pay nothing: only the one enemy did.
    EXPECT_FLOAT_EQ(g.coins(), 100);
}

TEST_F(Counter, ALevelWithoutTasksIsWonByItsLastEnemy) {
    g.start(2);
    g.counter().TotalEnemies = 2;
    // Zero tasks replaces the level's own total, so the last EnemyDec has to raise the win itself,
    // with no TaskDec to follow.
    g.counter().TaskTotal = 0;
    g.counter().start();
    g.counter().EnemyDec();
    EXPECT_FALSE(g.ui().LevelUpp);
    g.counter().EnemyDec();
    EXPECT_TRUE(g.ui().LevelUpp);
}

struct Results : ::testing::Test {
    TrackWorld g;
};

TEST_F(Results, AWinTypesItsMessageThenShowsTheButtonsAndFreezes) {
    g.play(2);
    g.ui().LevelUpMethod();
    // The panel is due between 2.4 and 2.6 seconds after the win; the two checks bracket that
    // moment.
    g.seconds(2.4f);
    EXPECT_FALSE(g.active("Won"));
    g.seconds(0.2f);
    EXPECT_TRUE(g.active("Won"));
    EXPECT_FALSE(g.active("Hud"));
    EXPECT_FALSE(g.active("Next"));
    // Leaves time for the four letters of the message; the buttons and the freeze are expected
    // only once it is typed.
    g.seconds(0.5f);
    EXPECT_EQ(g.text("WonText"), "Won2");
    EXPECT_TRUE(g.active("Next"));
    EXPECT_TRUE(g.active("Home"));
    EXPECT_EQ(g.world->time().timeScale(), 0);
    EXPECT_FALSE(g.typer().TypingCompleted);
}

// Whichever result is called first wins. Four seconds is well past the delay of either panel, so a
// second result that was merely late would show, and the empty text proves that its message was
// not even begun.
TEST_F(Results, ALossAfterAWinShowsNothingAndTheOtherWayRound) {
    g.play(1);
    g.ui().LevelUpMethod();
    g.ui().LevelFailMethod();
    g.seconds(4);
    EXPECT_TRUE(g.active("Won"));
    EXPECT_FALSE(g.active("Lost"));
    EXPECT_EQ(g.text("LostText"), "");

    // The reversed order gets its own world, so that the result already reached in the first
    // cannot decide it.
    TrackWorld h;
    h.play(1);
    h.ui().LevelFailMethod();
    h.ui().LevelUpMethod();
    h.seconds(4);
    EXPECT_TRUE(h.active("Lost"));
    EXPECT_FALSE(h.active("Won"));
    EXPECT_EQ(h.text("WonText"), "");
    EXPECT_EQ(h.world->time().timeScale(), 0);
}

TEST_F(Results, TheLossMessageFollowsItsCause) {
    struct Case {
        bool mine, gernade, timeOut;
        std::vector<std::string> allowed;
    };
    // The flags are ranked: a mine beats a grenade, a grenade beats the clock, and with none set a
    // general message remains. Leaving the lower flags on in the first two rows is what proves the
    // ranking. Running out of time has three possible messages, and any one of them is accepted.
    const Case cases[] = {{true, true, true, {"M"}},
                          {false, true, true, {"G"}},
                          {false, false, true, {"T1", "T2", "T3"}},
                          {false, false, false, {"X"}}};
    for (const Case& c : cases) {
        TrackWorld w;
        w.play(1);
        w.ui().MineExploded = c.mine;
        w.ui().gernadeKill = c.gernade;
        w.ui().TimeOut = c.timeOut;
        w.ui().LevelFailMethod();
        // Long enough for the whole message; the comparison is exact, so a half-typed "T" would
        // fail.
        w.seconds(1.5f);
        const std::string shown = w.text("LostText");
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), shown), c.allowed.end()) << shown;
    }
}

// The text and its button must be there within half a second. The button then swaps the objective
// for the level's container and has to leave TypingCompleted down, the same state expected after a
// win message.
TEST_F(Results, TheObjectiveIsTypedAndItsStartButtonStartsTheLevel) {
    g.start(3);
    g.seconds(0.5f);
    EXPECT_TRUE(g.active("Objective"));
    EXPECT_EQ(g.text("ObjectiveText"), "Three");
    EXPECT_TRUE(g.active("Ok"));
    g.ui().ObjectstartBtnClikck();
    EXPECT_FALSE(g.active("Objective"));
    EXPECT_TRUE(g.active("Container"));
    EXPECT_FALSE(g.typer().TypingCompleted);
}

// No frame runs between a click and its checks, so the time scale, the panel and the HUD must all
// change within the call, and resuming must undo all three.
TEST_F(Results, PauseAndResume) {
    g.start(1);
    g.ui().PauseBtnClick();
    EXPECT_EQ(g.world->time().timeScale(), 0);
    EXPECT_TRUE(g.active("Pause"));
    EXPECT_FALSE(g.active("Hud"));
    g.ui().ResumeBtnClick();
    EXPECT_EQ(g.world->time().timeScale(), 1);
    EXPECT_FALSE(g.active("Pause"));
    EXPECT_TRUE(g.active("Hud"));
}

// The saved counters after the level just played is won and "next" is pressed.
struct UnlockCase {
    // Rows hold five values stored before the press, then the five wanted after it in the same
    // order. Difficulty is 0 for easy, 1 for medium and 2 for hard.
    int difficulty, level, easy, medium, hard;
    int wantDifficulty, wantLevel, wantEasy, wantMedium, wantHard;
};

TEST(TrackUnlock, NextLevelAdvancesTheCountersOfTheDifficulty) {
    // A counter goes up only when the level played equals it: level 4 with medium at 4 gives 5,
    // while level 3 with easy at 5 leaves 5. On easy and medium, a counter that reaches 10 also
    // raises the difficulty and sets the level back to 1, so easy 9 at level 9 becomes medium
    // level 1 with easy at 10. The counters of the other difficulties keep their values.
    const UnlockCase cases[] = {
        // Easy: a new level opens the next one.
        {0, 1, 1, 1, 1, 0, 2, 2, 1, 1},
        // A replayed lower level opens nothing, the level number still moves on.
        {0, 3, 5, 1, 1, 0, 4, 5, 1, 1},
        // The tenth easy level opens: promoted to medium, back to level 1.
        {0, 9, 9, 1, 1, 1, 1, 10, 1, 1},
        // Medium promotes to hard the same way.
        {1, 9, 10, 9, 1, 2, 1, 10, 10, 1},
        {1, 4, 10, 4, 1, 1, 5, 10, 5, 1},
        // Hard only counts, past ten too.
        {2, 10, 10, 10, 10, 2, 11, 10, 10, 11},
        {2, 2, 10, 10, 6, 2, 3, 10, 10, 6},
        // An unknown difficulty only moves the level number.
        {5, 2, 1, 1, 1, 5, 3, 1, 1, 1},
    };
    for (const UnlockCase& c : cases) {
        TrackWorld g;
        // The counters go into the store before the level starts, and each case has its own world
        // so that no row inherits the advances of the one before.
        g.prefs->setInt(keys::Difficulty, c.difficulty);
        g.prefs->setInt(keys::EasyLevelUnlock, c.easy);
        g.prefs->setInt(keys::MediamLevelUnlock, c.medium);
        g.prefs->setInt(keys::HardLevelUnlock, c.hard);
        g.start(c.level);
        g.ui().NextLevelButton();
        const std::string at =
            "difficulty " + std::to_string(c.difficulty) + " level " + std::to_string(c.level);
        EXPECT_EQ(g.prefs->getInt(keys::Difficulty), c.wantDifficulty) << at;
        EXPECT_EQ(g.prefs->getInt(keys::LevelNumber), c.wantLevel) << at;
        EXPECT_EQ(g.prefs->getInt(keys::EasyLevelUnlock), c.wantEasy) << at;
        EXPECT_EQ(g.prefs->getInt(keys::MediamLevelUnlock), c.wantMedium) << at;
        EXPECT_EQ(g.prefs->getInt(keys::HardLevelUnlock), c.wantHard) << at;
        // Expected in every row, the unknown difficulty included: the level list is asked for and
        // the "Back" object comes up whether or not anything was unlocked.
        EXPECT_EQ(g.prefs->getInt(keys::ShowLevels), 1) << at;
        EXPECT_TRUE(g.active("Back")) << at;
    }
}

} // namespace
