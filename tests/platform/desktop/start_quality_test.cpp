// A first start finds the best quality level the machine holds at 30 frames a second and
// stores it; a stored level, the player's or an earlier start's, is left as it is.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

#include "platform/core/world.h"
#include "platform/desktop/start_quality.h"
#include "platform/media/quality.h"
#include "platform/prefs/prefs.h"

namespace {

using engine::Prefs;
using engine::StartQuality;
using engine::World;

constexpr const char* kKey = "Quality";
constexpr int kStartSettle = StartQuality::kSettleFrames;
constexpr int kStartWindow = StartQuality::kWindowFrames;
// Enough frames of play for every step down and its settling.
constexpr int kLongPlay = 4 * (kStartSettle + kStartWindow);

// A machine: the seconds a frame takes on each level, best first.
using Machine = std::array<double, 3>;

// The world gets a bare pointer while the rig keeps ownership, so the store lasts as long as the
// rig. Build the StartQuality after the rig, since it decides at construction whether to measure.
struct Rig {
    World world;
    std::unique_ptr<Prefs> prefs = Prefs::inMemory();
    Rig() { world.setPrefs(prefs.get()); }
    int drawn() { return engine::qualityOf(world).level(); }
    // Frames as the machine draws the level in effect; every `hitchEvery`-th takes a second.
    void play(StartQuality& start, const Machine& machine, int frames, bool inPlay = true,
              int hitchEvery = 0) {
        // The level is read anew for each frame, so a step down made by `start` changes the time
        // of the next one. Counting from 1 puts the first hitch on frame `hitchEvery`, not on the
        // first frame.
        for (int i = 1; i <= frames; ++i) {
            const bool hitch = hitchEvery > 0 && i % hitchEvery == 0;
            start.addFrame(hitch ? 1.0 : machine[drawn()], inPlay);
        }
    }
};

struct FirstStartCase {
    const char* name;
    Machine machine;
    int hitchEvery;
    int expected;
};

TEST(StartQuality, AFirstStartStoresTheBestLevelThatHolds30FramesASecond) {
    // "slow at High" takes 1/20 s on level 0, steps down, holds at 1/40 s on level 1 and stores 1.
    // The one-in-twenty case averages (1 + 19/60) / 20, about 0.066 s, which is over 1/30 s, yet
    // must stay on 0, so a plain mean would fail it.
    const FirstStartCase cases[] = {
        {"fast machine", {1.0 / 60, 1.0 / 90, 1.0 / 120}, 0, 0},
        {"exactly 30 a second", {1.0 / 30, 1.0 / 45, 1.0 / 60}, 0, 0},
        {"slow at High", {1.0 / 20, 1.0 / 40, 1.0 / 60}, 0, 1},
        {"slow at High and Medium", {1.0 / 8, 1.0 / 15, 1.0 / 40}, 0, 2},
        {"too slow even at Low", {0.5, 0.4, 0.2}, 0, 2},
        {"fast, one long frame in twenty", {1.0 / 60, 1.0 / 90, 1.0 / 120}, 20, 0},
        {"a load's hitch on a 30 Hz screen", {1.0 / 30, 1.0 / 45, 1.0 / 60}, kStartWindow, 0},
    };
    for (const FirstStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        StartQuality start(rig.world, kKey);
        ASSERT_TRUE(start.measuring());
        EXPECT_EQ(rig.drawn(), 0) << "a first start begins on the best level";
        rig.play(start, c.machine, kLongPlay, true, c.hitchEvery);
        EXPECT_FALSE(start.measuring());
        EXPECT_EQ(rig.drawn(), c.expected);
        ASSERT_TRUE(rig.prefs->hasKey(kKey));
        EXPECT_EQ(rig.prefs->getInt(kKey), c.expected);
    }
}

TEST(StartQuality, TheNextStartBeginsOnTheStoredLevelAndMeasuresNothing) {
    const Machine slowEverywhere{0.5, 0.4, 0.2};
    for (int stored : {0, 1, 2}) {
        SCOPED_TRACE(stored);
        Rig rig;
        // The key has to be there before StartQuality is built, as that is when it finds nothing
        // to measure. Had it measured, the 0.5 s frames would have pushed a stored 0 down.
        rig.prefs->setInt(kKey, stored);
        engine::qualityOf(rig.world).setLevel(stored); // as the settings applier does
        StartQuality start(rig.world, kKey);
        EXPECT_FALSE(start.measuring());
        rig.play(start, slowEverywhere, kLongPlay);
        EXPECT_EQ(rig.drawn(), stored);
        EXPECT_EQ(rig.prefs->getInt(kKey), stored);
    }
}

TEST(StartQuality, OnlyFramesOfPlayCountAndEachEntryIntoPlaySettlesFirst) {
    const Machine slowAtHigh{1.0 / 10, 1.0 / 60, 1.0 / 60};
    Rig rig;
    StartQuality start(rig.world, kKey);
    rig.play(start, slowAtHigh, kLongPlay, false); // the menus
    EXPECT_TRUE(start.measuring());
    EXPECT_EQ(rig.drawn(), 0);
    EXPECT_FALSE(rig.prefs->hasKey(kKey));
    // The long stretch of menu frames earns nothing: the settle and the window must still be run
    // in full, less one frame here.
    rig.play(start, slowAtHigh, kStartSettle + kStartWindow - 1);
    EXPECT_EQ(rig.drawn(), 0) << "not before a whole window was measured";
    rig.play(start, slowAtHigh, 1);
    EXPECT_EQ(rig.drawn(), 1);
    EXPECT_TRUE(start.measuring()) << "Medium is measured before it is kept";
    // The new level gets a settle and a window of its own; at 1/60 s it holds, and 1 is stored.
    rig.play(start, slowAtHigh, kStartSettle + kStartWindow);
    EXPECT_FALSE(start.measuring());
    EXPECT_EQ(rig.prefs->getInt(kKey), 1);
}

TEST(StartQuality, APlayersChoiceWhileMeasuringEndsItAndIsNeverOverwritten) {
    const Machine slowEverywhere{0.5, 0.4, 0.2};
    Rig rig;
    StartQuality start(rig.world, kKey);
    rig.play(start, slowEverywhere, kStartSettle + kStartWindow); // stepped down to Medium
    ASSERT_EQ(rig.drawn(), 1);
    // Only the store changes here, so the key's appearance has to end the measuring. If it went
    // on, the 0.4 s frames would lead to 2 being stored over the 0.
    rig.prefs->setInt(kKey, 0); // the settings panel stores High
    rig.play(start, slowEverywhere, kLongPlay);
    EXPECT_FALSE(start.measuring());
    EXPECT_EQ(rig.prefs->getInt(kKey), 0);
}

TEST(StartQuality, ALevelSetFromOutsideEndsTheMeasuringWithoutStoringIt) {
    const Machine slowEverywhere{0.5, 0.4, 0.2};
    Rig rig;
    StartQuality start(rig.world, kKey);
    // Stops before a window is measured, so level 0 is still in effect when the change to 2 comes
    // from outside.
    rig.play(start, slowEverywhere, kStartSettle);
    engine::qualityOf(rig.world).setLevel(2);
    rig.play(start, slowEverywhere, kLongPlay);
    EXPECT_FALSE(start.measuring());
    EXPECT_EQ(rig.drawn(), 2);
    // With no key stored, a later start would measure again.
    EXPECT_FALSE(rig.prefs->hasKey(kKey));
}

TEST(StartQuality, NoKeyOrNoStoreMeasuresNothing) {
    Rig rig;
    StartQuality noKey(rig.world, "");
    EXPECT_FALSE(noKey.measuring());
    // A rig always sets a store, so this case needs a world of its own.
    World bare;
    StartQuality noStore(bare, kKey);
    EXPECT_FALSE(noStore.measuring());
    noStore.addFrame(1.0, true);
    EXPECT_EQ(engine::qualityOf(bare).level(), 0);
}

} // namespace
