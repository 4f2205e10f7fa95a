/*
 * Runs the level countdown in a minimal scene and checks its limit, clock text, ticking, end, star
 * rating and cash store. The remaining time and the pause flag are static members of TimeManager,
 * so tests write them directly to jump to the moment of interest and then step a few frames.
 * Loading the scene and running one frame must come first, because that frame loads the level's
 * limit and would overwrite a time set earlier. Frame counts are chosen to land just before and
 * just after an event.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/core/log.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "common/saved_progress.h"
#include "play/time_manager.h"

using namespace game;
using namespace testing_support;

namespace {

// The manager refers to its own object as "gm", and ticking is set to start at 10 seconds, the
// threshold the tick tests cross. The tick source does not play on awake, so a playing source
// means that a tick was fired.
const char* kClock = R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [
    {"type": "GameManager", "fields": {"timesUp": {"ref": "timesup"}}},
    {"type": "TimeManager", "fields": {"mgameKorvan": "data/gameKorvan.json", "mGameManager": {"ref": "gm"},
      "timeText": {"ref": "clock"}, "tickSoundStartAt": 10, "tickSound": {"ref": "tick"}}}]},
  {"id": "tick", "name": "Tick", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false, "clip": "sounds/tick.synth"}}]},
  {"id": "clock", "name": "Clock", "components": [{"type": "Text"}]},
  {"id": "timesup", "name": "TimesUp"}
]})";

struct ClockFixture : ::testing::Test {
    GameWorld g;
    // Points into the world held by `g`, so it is valid only as long as that world lives.
    TimeManager* tm = nullptr;
    void SetUp() override {
        ASSERT_EQ(g.load(kClock), "");
        tm = g.world->findObjectOfType<TimeManager>();
        g.frames(1); // start: the level's limit is loaded
    }
    std::string clock() { return g.at("Clock")->getComponent<engine::Text>()->text; }
};

} // namespace

TEST_F(ClockFixture, LoadsTheLevelLimitAndWaitsForTheObjectivePanel) {
    EXPECT_EQ(TimeManager::maxTime, 90.0f) << "level 1's limit";
    EXPECT_EQ(clock(), "00:01:30") << "shown before the countdown runs";
    g.frames(100);
    EXPECT_EQ(TimeManager::maxTime, 90.0f) << "paused until the objective panel closes";
}

TEST_F(ClockFixture, ShowsHoursMinutesSecondsDroppingTheFraction) {
    TimeManager::maxTime = 65;
    TimeManager::isTimerPaused = false;
    // One frame takes 65 down to about 64.98, and dropping the fraction shows 64 seconds, that is
    // 00:01:04.
    g.frames(1);
    EXPECT_EQ(clock(), "00:01:04");
    struct Case {
        float seconds;
        const char* text;
    };
    // 4000.9 splits into 3600 + 6 * 60 + 40 with 0.9 dropped, giving 01:06:40.
    for (const Case& c : {Case{95.5f, "00:01:35"}, Case{0.4f, "00:00:00"}, Case{3600, "01:00:00"},
                          Case{4000.9f, "01:06:40"}})
        EXPECT_EQ(tm->timeFormater(c.seconds), c.text) << c.seconds;
}

TEST_F(ClockFixture, TicksEverySecondOnceLittleTimeIsLeft) {
    TimeManager::maxTime = 10.05f;
    TimeManager::isTimerPaused = false;
    // Three frames use up 0.05 s and land right on the threshold, where rounding could go either
    // way; the fourth is clearly past it.
    g.frames(4); // crosses 10 s
    EXPECT_TRUE(tm->timeDown);
    EXPECT_TRUE(tm->isInvoking("timeDownSound"));
    auto* tick = g.at("Tick")->getComponent<engine::AudioSource>();
    // 58 frames stay short of a full second even if the threshold was met one frame early, and the
    // 3 after them go beyond it.
    g.frames(58);
    EXPECT_FALSE(tick->isPlaying()) << "first tick 1 s later";
    g.frames(3);
    EXPECT_TRUE(tick->isPlaying());
}

TEST_F(ClockFixture, TicksStandStillWhileTimeIsFrozen) {
    TimeManager::maxTime = 10.05f;
    TimeManager::isTimerPaused = false;
    g.frames(4); // crosses 10 s: the first tick is due 1 s of game time from here
    auto* tick = g.at("Tick")->getComponent<engine::AudioSource>();
    g.world->time().setTimeScale(0);
    // Two seconds' worth of frames, twice the delay of the first tick, so a timer running on real
    // time would have fired.
    g.frames(120);
    EXPECT_FALSE(tick->isPlaying()) << "no tick while the game is paused";
    g.world->time().setTimeScale(1);
    g.frames(58);
    EXPECT_FALSE(tick->isPlaying()) << "the frozen seconds did not count";
    g.frames(3);
    EXPECT_TRUE(tick->isPlaying());
}

TEST_F(ClockFixture, ReachingZeroEndsTheLevelOnce) {
    TimeManager::maxTime = 0.03f;
    TimeManager::isTimerPaused = false;
    // The first frame leaves about 0.013 s and the second takes the time below zero.
    g.frames(2);
    EXPECT_EQ(clock(), "Time's UP");
    EXPECT_TRUE(g.active("TimesUp"));
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    const float left = TimeManager::maxTime;
    g.frames(30);
    EXPECT_EQ(TimeManager::maxTime, left) << "the countdown stands still after the end";
}

TEST_F(ClockFixture, StarsFromTheTimeLeft) {
    // Level 1 allows 90 s: more than 45 s left is three stars, more than 20 s two.
    struct Case {
        float left;
        int stars;
    };
    // Both bounds are exclusive: exactly 45 drops to two stars and exactly 20 to one. Running out
    // completely still gives one star.
    for (const Case& c :
         {Case{60, 3}, Case{45.01f, 3}, Case{45, 2}, Case{20.5f, 2}, Case{20, 1}, Case{0, 1}}) {
        TimeManager::maxTime = c.left;
        EXPECT_EQ(tm->givingStars(), c.stars) << c.left;
    }
}

TEST(LevelLimit, EachLevelIndexGetsItsOwnLimit) {
    // The limit is picked at start, so each index needs a fresh world and must be set before
    // loading. The expected value comes from the table the component loaded, so this checks the
    // indexing and not the times themselves.
    for (int index : {0, 1, 9, 14}) {
        GameWorld g;
        PlayerPositionManager::currentLevel = index;
        ASSERT_EQ(g.load(kClock), "");
        g.frames(1);
        auto* tm = g.world->findObjectOfType<TimeManager>();
        EXPECT_EQ(TimeManager::maxTime, static_cast<float>(tm->mgameKorvan->levelTimes[index]))
            << index;
    }
}

TEST(LevelLimit, ALevelTheDataDoesNotCoverGetsTheFallbackAndAWarning) {
    // The indices just outside 0 to 14, one on either side.
    for (int index : {15, -1}) {
        GameWorld g;
        PlayerPositionManager::currentLevel = index;
        TimeManager::maxTime = -0.01f; // what a timed-out previous level leaves
        ASSERT_EQ(g.load(kClock), "");
        g.frames(1);
        EXPECT_EQ(TimeManager::maxTime, TimeManager::kFallbackLimitSeconds) << index;
        bool warned = false;
        for (const auto& line : g.world->log().lines())
            warned |= line.level == engine::Log::Level::Warning &&
                      line.text.find("no time limit for level index " + std::to_string(index)) !=
                          std::string::npos;
        EXPECT_TRUE(warned) << index;
    }
}

TEST_F(ClockFixture, UpdatePlayerCashAddsToTheSavedBalanceAndNeverTakesItBelowZero) {
    struct Step {
        int amount;
        int balanceAfter;
    };
    // The run's own counter starts at 0; writing it over the store would drop the savings.
    g.prefs->setInt(keys::PLAYER_CASH, 5000);
    // The steps build on one another, each starting from the balance the last one left. 4250 -
    // 10000 stops at 0, and adding 1 to 2147483647, the largest 32-bit int, keeps it there instead
    // of wrapping to a negative balance.
    const Step steps[] = {
        {250, 5250},    {-1000, 4250}, {-10000, 0}, {-1, 0}, {2147483647, 2147483647},
        {1, 2147483647}};
    for (const Step& s : steps) {
        tm->updatePlayerCash(s.amount);
        EXPECT_EQ(g.prefs->getInt(keys::PLAYER_CASH), s.balanceAfter) << "after " << s.amount;
    }
}
