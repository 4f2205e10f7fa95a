// The difficulty track's notifications, typer and mission timer.
#include <gtest/gtest.h>

#include "platform/core/game_time.h"
#include "platform/media/animator.h"
#include "play/track/gameplay_notifications.h"
#include "track_fixture.h"

using namespace game;
using namespace testing_support;

namespace {

using Action = NotificationRow::TimerAction;

// Checks the lookup on its own, without a world. `e` and `t` are passed as the enemies and tasks
// left. Texts are compared letter by letter, so their odd spelling and double spaces have to stay
// exactly as the table has them. Level 4 shows how the state picks the row: no enemies and two
// tasks hide the timer, one task starts it at 60 s, and no tasks give no row. Levels 0 and 11 lie
// just outside the range.
TEST(NotificationTable, RowsByLevelAndTaskState) {
    struct Case {
        int level, e, t;
        const char* text; // nullptr: no row
        Action timer;
        float seconds;
    };
    const Case cases[] = {
        {1, 3, 1, "Hi, Look in Radar & Find SMG_ GUN Before TimeOut !", Action::Start, 60},
        {2, 0, 0, "Follow the Radar and  Secret Docs before time up", Action::Start, 60},
        {3, 5, 1, "Follow the Raddar To Get Exact Location of Hastage!", Action::Start, 30},
        {4, 0, 2, "FIND RPG ROCKET LAUNCHER TO DESTROY ENEMY TANK", Action::Hide, 0},
        {4, 0, 1, "FIND ARMY TANK & DESTROY IT WITH ROCKET LAUNCHER WITHIN TIME", Action::Start,
         60},
        {4, 1, 2, nullptr, Action::Unchanged, 0},
        {4, 0, 0, nullptr, Action::Unchanged, 0},
        {6, 0, 1, "Lead THIS HOSTAGE TO HELICOPTER Before Time Out", Action::Start, 60},
        {7, 0, 2, "Find Secret Documnets in Radar", Action::Unchanged, 0},
        {8, 0, 1,
         "Follow the Radar and escape on helicopter , Some Enemies are Still there becarefull !",
         Action::Start, 60},
        {10, 0, 2, "Follow the Radar and Explode Tank !", Action::Unchanged, 0},
        {10, 0, 1, "Follow the Radar and escape on helicopter !", Action::Start, 60},
        {0, 0, 1, nullptr, Action::Unchanged, 0},
        {11, 0, 1, nullptr, Action::Unchanged, 0},
    };
    for (const Case& c : cases) {
        auto row = notificationRow(c.level, c.e, c.t);
        const std::string at =
            "L" + std::to_string(c.level) + " E" + std::to_string(c.e) + " T" + std::to_string(c.t);
        // For a null text the row must be empty. The case's `timer` and `seconds` are not looked
        // at, and the `continue` keeps the empty result from being dereferenced below.
        if (!c.text) {
            EXPECT_FALSE(row) << at;
            continue;
        }
        ASSERT_TRUE(row) << at;
        EXPECT_EQ(row->text, c.text) << at;
        EXPECT_EQ(row->timer, c.timer) << at;
        EXPECT_EQ(row->seconds, c.seconds) << at;
    }
}

// Both accessors dereference what they find, so start a level first. The animator sits on
// NoteText, which is not a child of NotePanel, so its flags can still be read once the panel is
// hidden.
struct Notifications : ::testing::Test {
    TrackWorld g;
    GamePlayNotificationController& notes() { return *GamePlayNotificationController::_instace; }
    engine::Animator& fades() { return *g.at("NoteText")->getComponent<engine::Animator>(); }
};

TEST_F(Notifications, AnUnmatchedStateKeepsTextAndTimerButStillShowsThePanel) {
    g.prefs->setInt(keys::Difficulty, 2);
    g.start(4);
    // Level 4 with one enemy and two tasks left has no row in the table, as the case list above
    // shows.
    g.counter().EnemiesLeft = 1;
    g.counter().TaskLeft = 2;
    // A marker text: if the call wrote anything, even an empty string, it would be gone.
    g.at("NoteText")->getComponent<engine::Text>()->text = "before";
    notes().ShowGamePlayNotification();
    EXPECT_EQ(g.text("NoteText"), "before");
    EXPECT_TRUE(g.timer().stop);
    EXPECT_TRUE(g.active("NotePanel"));
    EXPECT_TRUE(fades().getBool("Play"));
    EXPECT_TRUE(fades().getBool("FadeIN"));
    EXPECT_FALSE(fades().getBool("Fadeout"));
    // Hiding swaps the two fade flags as well as closing the panel, so the next show can set them
    // the other way round.
    notes().HideGamePlayNotification();
    EXPECT_FALSE(g.active("NotePanel"));
    EXPECT_FALSE(fades().getBool("FadeIN"));
    EXPECT_TRUE(fades().getBool("Fadeout"));
}

TEST_F(Notifications, EveryCallOnLevelThreeRestartsTheTimerWithTheDifficultysMargin) {
    // The row's 30 s are multiplied by the margin: 45 s on difficulty 0, 37.5 s on 1 and 30 s on
    // 2.
    const float margin[] = {1.5f, 1.25f, 1.0f};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        TrackWorld w;
        w.prefs->setInt(keys::Difficulty, difficulty);
        w.start(3);
        GamePlayNotificationController::_instace->ShowGamePlayNotification();
        // Five seconds pass between the two calls. A timer that merely ran on would be about 5 s
        // short, far outside the 0.05 tolerance, so the check proves a restart.
        w.seconds(5);
        GamePlayNotificationController::_instace->ShowGamePlayNotification();
        EXPECT_NEAR(w.timer().timeLeft, 30 * margin[difficulty], 0.05f) << difficulty;
        EXPECT_TRUE(w.active("TimerPanel"));
    }
}

TEST_F(Notifications, ARuntimeTextShowsForFiveSeconds) {
    g.start(1);
    RuntimeNotification::share->ShowRunTimeNotification("Mind the mines!");
    EXPECT_TRUE(g.active("NotePanel"));
    EXPECT_EQ(g.text("NoteText"), "Mind the mines!");
    // The two waits bracket the limit: still shown at 4.9 s, gone at 5.1 s.
    g.seconds(4.9f);
    EXPECT_TRUE(g.active("NotePanel"));
    g.seconds(0.2f);
    EXPECT_FALSE(g.active("NotePanel"));
}

TEST(TypeWritter, TypesOneLetterEvery40msThenCompletes) {
    TrackWorld g;
    // A 5 ms step makes one letter last eight frames, fine enough to look just before and just
    // after each letter is due.
    constexpr float dt = 0.005f;
    g.start(1, "", dt);
    g.seconds(1, dt); // the objective is typed out
    auto* label = g.at("WonText")->getComponent<engine::Text>();
    label->text = "> ";
    // The objective's typing has already set the flag, so it is cleared to make the new completion
    // visible.
    g.typer().TypingCompleted = false;
    g.typer()._TextLabel = label;
    // The first letter is added during the call, behind the text already in the label. The second
    // is due at 40 ms, the third at 80 ms and completion at 120 ms; the checks look at 35, 45 and
    // 85 ms.
    g.typer().AutoTypeMethod("abc");
    EXPECT_EQ(label->text, "> a");
    g.seconds(0.035f, dt);
    EXPECT_EQ(label->text, "> a");
    g.seconds(0.01f, dt);
    EXPECT_EQ(label->text, "> ab");
    g.seconds(0.04f, dt);
    EXPECT_EQ(label->text, "> abc");
    EXPECT_FALSE(g.typer().TypingCompleted);
    // Paused, nothing moves on.
    g.world->time().setTimeScale(0);
    g.seconds(0.5f, dt);
    EXPECT_FALSE(g.typer().TypingCompleted);
    g.world->time().setTimeScale(1);
    g.seconds(0.045f, dt);
    EXPECT_TRUE(g.typer().TypingCompleted);
    EXPECT_EQ(label->text, "> abc");
}

TEST(TypeWritter, AnEmptyTextCompletesAtOnce) {
    TrackWorld g;
    g.start(1);
    g.typer().TypingCompleted = false;
    // No frame runs between the call and the check: with nothing to type, the flag is set inside
    // the call.
    g.typer().AutoTypeMethod("");
    EXPECT_TRUE(g.typer().TypingCompleted);
}

struct MissionTimer : ::testing::Test {
    TrackWorld g;
};

// After about 0.21 s, 125 has become 124.79 and reads 2:05, so the seconds are not cut down to
// 124. The same treatment of 59.79 would give 60 seconds beside 0 minutes; the label holds them at
// 59.
TEST_F(MissionTimer, ShowsMinutesAndSecondsNeverAbove59) {
    g.start(1);
    g.timer().startTimer(60);
    g.seconds(0.21f);
    EXPECT_EQ(g.text("TimerText"), "0:59");
    g.timer().startTimer(125);
    g.seconds(0.21f);
    EXPECT_EQ(g.text("TimerText"), "2:05");
}

TEST_F(MissionTimer, RunningOutWithTasksLeftFailsOnceOnTime) {
    // play() closes the objective card first, so the level is under way when the time runs out.
    g.play(1);
    g.counter().TaskLeft = 1;
    g.timer().startTimer(2);
    g.seconds(1.9f);
    EXPECT_FALSE(g.ui().LevelFaill);
    // 1.9 s and then 2.1 s lie on either side of the 2 s limit.
    g.seconds(0.2f);
    EXPECT_TRUE(g.ui().LevelFaill);
    EXPECT_TRUE(g.ui().TimeOut);
    EXPECT_EQ(g.text("TimerText"), "0:00");
    g.seconds(1.5f);
    EXPECT_TRUE(g.active("Lost"));
    const std::string message = g.text("LostText");
    // The message comes from the list of three time texts, so whichever of them appears is
    // accepted.
    EXPECT_TRUE(message == "T1" || message == "T2" || message == "T3") << message;
}

TEST_F(MissionTimer, RunningOutWithNoTaskLeftFailsNothingAndNeverAgain) {
    g.start(1);
    // Running out is a failure just when a task is open. With none open the level goes on, yet
    // `RunOnce` is still set, and that is what silences the second countdown below.
    g.counter().TaskLeft = 0;
    g.timer().startTimer(1);
    g.seconds(1.2f);
    EXPECT_FALSE(g.ui().LevelFaill);
    EXPECT_TRUE(g.timer().RunOnce);
    // A restarted countdown running out later fails nothing: the run-out came already.
    g.counter().TaskLeft = 1;
    g.timer().startTimer(1);
    g.seconds(1.2f);
    EXPECT_FALSE(g.ui().LevelFaill);
}

} // namespace
