/*
 * Runs the level controller in a small scene written as JSON text and checks what each outcome and
 * button does to the panels, the time scale, the countdown, the saved progress, the ad requests
 * and the music. The scene text is left open at its end so that a test can add objects before it
 * is closed. The level index is a static that has to be set before the scene is loaded, because
 * the controller picks its objective and its win panel from it. Saved values live in an in-memory
 * store belonging to the test's world, so they outlast a scene reload but not the test.
 */
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "common/saved_progress.h"
#include "game_fixture.h"
#include "platform/core/reflection.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "play/goal_triggers.h"
#include "vehicle/nos.h"

using namespace game;
using namespace testing_support;

namespace {

// The controller with every panel it drives; `extra` adds objects to the scene.
const char* kLevelObjects = R"({"objects": [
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
    {"id": "backload", "name": "BackLoading", "active": false}]})";

// Closes the scene text, whose object list is left open. Anything passed in extra therefore has to
// begin with a comma and hold complete objects; with nothing added the text is closed as it
// stands.
std::string level(const std::string& extra = "") {
    return std::string(kLevelObjects) + extra + "]}";
}
const std::string kLevel = level();

// Gives each test its own world and store. The controller is found through its static instance,
// which exists only once a scene is loaded, so gm is null until startLevel() has run.
struct LevelFixture : ::testing::Test {
    GameWorld g;
    GameManager* gm = nullptr;
    void startLevel(int index, const std::string& scene = kLevel) {
        // The index is set before loading because the controller reads it while the scene is being
        // created. Setting it afterwards would leave the panels as for the previous index.
        PlayerPositionManager::currentLevel = index;
        ASSERT_EQ(g.load(scene), "");
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        g.frames(1);
    }
    // The sequence numbers asked for so far, in order and with repeats, so a test can see both a
    // missing request and one made twice.
    std::vector<int> ads() { return AdManager::Instance(*g.world)->requested; }
    int cash() { return g.prefs->getInt(keys::PLAYER_CASH); }
};

} // namespace

TEST_F(LevelFixture, CreationHidesThePanelsAndSetsTheObjective) {
    // Time is stopped before loading, so the scale of 1 checked below has to come from the new
    // controller and not from the default of a fresh world.
    g.world->time().setTimeScale(0); // as the previous scene's result panel left it
    startLevel(0);
    for (const char* panel :
         {"Canvas/Pause", "Canvas/Failed", "Canvas/Complete", "Canvas/Objective", "Canvas/TimesUp"})
        EXPECT_FALSE(g.active(panel)) << panel;
    EXPECT_EQ(g.world->time().timeScale(), 1.0f);
    EXPECT_EQ(g.at("Canvas/Objective/Text")->getComponent<engine::Text>()->text,
              gm->mgameKorvan->levelObjectives[0]);
}

TEST(LevelObjective, EveryLevelShowsItsOwnAndALevelWithoutDataKeepsThePanelText) {
    // There are 15 objectives, for indices 0 to 14. Index 14 is the last with its own text, and 15
    // is one past the end, where the text written in the scene must remain.
    for (int index : {9, 10, 14, 15}) {
        SCOPED_TRACE(index);
        GameWorld g;
        PlayerPositionManager::currentLevel = index;
        ASSERT_EQ(g.load(kLevel), "");
        GameManager* gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        const auto& objectives = gm->mgameKorvan->levelObjectives;
        ASSERT_EQ(objectives.size(), 15u);
        EXPECT_EQ(g.at("Canvas/Objective/Text")->getComponent<engine::Text>()->text,
                  index < 15 ? objectives[index] : "Drive to the goal.");
    }
}

// Index 14 has no level after it. The win still pays, but no unlock key may be written, and the
// loop checks this for each level that has one.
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
    // The countdown is set running first, so that finding it paused afterwards shows that the win
    // stopped it.
    TimeManager::isTimerPaused = false;
    gm->levelComplete();
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), 1);
    EXPECT_EQ(g.prefs->getInt("levelTwo"), 1);
    EXPECT_TRUE(g.active("Canvas/Complete"));
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(ads(), (std::vector<int>{4}));
    // A level is won once: a second call in the same run of it changes nothing.
    gm->levelComplete();
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), 1);
    EXPECT_EQ(ads(), (std::vector<int>{4}));
}

// The second load makes a new controller in the same world. This separates the guard against
// winning twice, which belongs to one run of the level, from the store, which keeps adding up:
// 1000 and 1 after the first win, 2000 and 2 after the second.
TEST(LevelWin, TheSameLevelWonAgainOnAReplayPaysAndCountsAgain) {
    GameWorld g;
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(g.load(kLevel), "");
        g.frames(1);
        GameManager::instance->levelComplete();
        EXPECT_EQ(g.prefs->getInt(keys::PLAYER_CASH), 1000 * run);
        EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), run);
    }
}

TEST_F(LevelFixture, WinningIndexThirteenUnlocksTheLastLevelAndNextGoesOn) {
    // Index 13 is the last one with a level after it: winning it opens index 14, whose key is
    // levelFifteen, and nextLevel() then moves the current index from 13 to 14. The time scale
    // must return to 1, because the win had stopped time.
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
    // The remaining time is remembered while paused and compared exactly after 60 more frames,
    // since a stopped countdown must not lose even a fraction.
    const float frozen = TimeManager::maxTime;
    g.frames(60);
    EXPECT_EQ(TimeManager::maxTime, frozen);
    gm->resumeGame();
    g.frames(60);
    // Sixty frames of 1/60 s take one second off. The small tolerance is for the rounding that
    // builds up over sixty subtractions.
    EXPECT_NEAR(TimeManager::maxTime, frozen - 1.0f, 1e-3f);
    gm->pauseGame();
    // There were two pauses and one resume, so two entries also show that resuming asks for
    // nothing.
    EXPECT_EQ(ads(), (std::vector<int>{2, 2})) << "one request per pause";
}

TEST_F(LevelFixture, TimeOutShowsTimesUpAndPaysNothing) {
    startLevel(0);
    gm->timesUpNow();
    EXPECT_TRUE(g.active("Canvas/TimesUp"));
    EXPECT_EQ(g.world->time().timeScale(), 0.0f);
    // Running out of time must leave no trace in the store. The counter and the unlock key are
    // checked for being absent, which is stricter than reading zero, as a missing key could read
    // the same.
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
    // Restarting keeps the level index and adds no ad request. The list checked at the end holds
    // only the 3 from the failure and the 5 from going back to the menu.
    gm->restartGame();
    EXPECT_TRUE(g.active("Canvas/RestartLoading"));
    EXPECT_EQ(PlayerPositionManager::currentLevel, 2);
    gm->backToMain();
    EXPECT_TRUE(g.active("Canvas/BackLoading"));
    EXPECT_EQ(ads(), (std::vector<int>{3, 5}));
}

TEST_F(LevelFixture, PayAndUnlockRangesAreGuarded) {
    startLevel(0);
    // Valid indices run from 0 to 14, so 15 and -1 are the nearest values outside on either side.
    // Neither may pay.
    gm->cashEarned(15);
    gm->cashEarned(-1);
    EXPECT_EQ(cash(), 0);
    // Winning index 14 has no next level to open, and -3 is no level at all; both must be ignored.
    // The call with 0 then opens levelTwo, which shows that the guards do not block a valid index.
    gm->unlockLevels(14);
    gm->unlockLevels(-3);
    gm->unlockLevels(0);
    EXPECT_EQ(g.prefs->getInt("levelTwo"), 1);
    EXPECT_FALSE(g.prefs->hasKey("levelFifteen"));
}

namespace {

// One row of the controller's operation table: what each bound operation does to the
// panels, the time scale, the countdown's pause flag, the ads and the level music.
struct OperationCase {
    // The name under which the operation is registered, as a button in a scene would call it, and
    // not a C++ call.
    const char* op;
    // May be nullptr for an operation that only hides something; the test then skips the check.
    const char* shows;       // panel shown by the operation
    const char* hides;       // panel hidden by it, or nullptr
    float timeScale;         // < 0: left as it was
    int timerPaused;         // -1: left as it was
    std::vector<int> ads;    // sequences asked for
    bool restoresLevelMusic; // undoes the finish line's muting
};

// The negative values mark what an operation must leave alone. nextLevel, for example, sets time
// running again but does not touch the countdown's pause flag, while restartGame and backToMain
// change neither.
const std::vector<OperationCase> kOperations = {
    {"showObjectives", "Canvas/Objective", nullptr, 0, 1, {}, false},
    {"readForGame", nullptr, "Canvas/Objective", 1, 0, {}, false},
    {"hideObjective", nullptr, "Canvas/Objective", 1, 0, {}, false},
    {"pauseGame", "Canvas/Pause", nullptr, 0, 1, {2}, false},
    {"resumeGame", nullptr, "Canvas/Pause", 1, 0, {}, false},
    {"timesUpNow", "Canvas/TimesUp", "Canvas/Rescue", 0, 1, {}, true},
    {"levelFailed", "Canvas/Failed", "Canvas/Rescue", 0, 1, {3}, true},
    {"levelComplete", "Canvas/Complete", "Canvas/Rescue", 0, 1, {4}, true},
    {"nextLevel", "Canvas/NextLoading", "Canvas/Complete", 1, -1, {}, true},
    {"restartGame", "Canvas/RestartLoading", nullptr, -1, -1, {}, true},
    {"backToMain", "Canvas/BackLoading", nullptr, -1, -1, {5}, true},
};

// The settings controller and the level's music it governs.
const char* kSettings = R"(, {"prefab": "prefabs/setting_controller.json", "name": "Settings"},
  {"name": "LevelMusic", "tag": "BGMusic", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}],
   "children": [{"name": "MusicMuted", "active": false}]})";

} // namespace

TEST(GameManagerOperations, EachBoundOperationSetsPanelsTimeCountdownAdsAndMusic) {
    for (const OperationCase& c : kOperations) {
        // Each operation runs from both states of the countdown. With one start state only, an
        // operation that should set the flag and one that should leave it could give the same
        // result.
        for (bool pausedBefore : {false, true}) {
            SCOPED_TRACE(std::string(c.op) + (pausedBefore ? ", countdown paused" : ", running"));
            GameWorld g;
            PlayerPositionManager::currentLevel = 3;
            ASSERT_EQ(g.load(level(kSettings)), "");
            g.frames(1);
            GameManager* gm = GameManager::instance.get();
            ASSERT_NE(gm, nullptr);
            // A state no operation leaves behind, so every change shows.
            for (const char* panel :
                 {"Canvas/Objective", "Canvas/Pause", "Canvas/Complete", "Canvas/Rescue"})
                g.at(panel)->setActive(true);
            // Has to come after the loop above, which has just switched on some of the same
            // panels. For showObjectives the objective panel is turned on there and off again
            // here, so that its appearing is a real change.
            if (c.shows) g.at(c.shows)->setActive(false);
            // 0.5 is neither the stopped 0 nor the running 1, so a scale that was set can be told
            // from one that was left.
            g.world->time().setTimeScale(0.5f);
            TimeManager::isTimerPaused = pausedBefore;
            // The music starts muted, as the finish line leaves it. Operations that restore it
            // must undo this, and the others must leave it muted.
            setLevelMusicMuted(*g.world, true);

            // The call goes through reflection by name and returns an error text, empty on
            // success, so a misspelt or unregistered operation fails here and not in the checks
            // below.
            ASSERT_EQ(engine::callOperation(*gm, c.op, engine::Arg::none()), "");

            if (c.shows) {
                EXPECT_TRUE(g.active(c.shows));
            }
            if (c.hides) {
                EXPECT_FALSE(g.active(c.hides));
            }
            EXPECT_EQ(g.world->time().timeScale(), c.timeScale < 0 ? 0.5f : c.timeScale);
            EXPECT_EQ(TimeManager::isTimerPaused,
                      c.timerPaused < 0 ? pausedBefore : c.timerPaused == 1);
            EXPECT_EQ(AdManager::Instance(*g.world)->requested, c.ads);
            auto* music = g.at("LevelMusic")->getComponent<engine::AudioSource>();
            // Muting shows in two places that must agree: the source is disabled and the
            // MusicMuted child is active. Both are checked, so a half-done restore fails.
            EXPECT_EQ(music->enabled(), c.restoresLevelMusic);
            EXPECT_EQ(g.at("LevelMusic/MusicMuted")->activeSelf(), !c.restoresLevelMusic);
        }
    }
}

TEST_F(LevelFixture, TheWinCounterContinuesFromTheStore) {
    // The stored count has to be there before the level starts, since the controller takes its
    // starting value from the store. A win then gives 5 + 1 = 6 both in the static and in the
    // store.
    g.prefs->setInt(keys::INCREASE_LEVEL, 5);
    startLevel(2);
    EXPECT_EQ(GameManager::INCREASE_LEVEL, 5);
    gm->levelComplete();
    EXPECT_EQ(GameManager::INCREASE_LEVEL, 6);
    EXPECT_EQ(g.prefs->getInt(keys::INCREASE_LEVEL), 6);
    EXPECT_EQ(g.prefs->getInt("levelFour"), 1) << "index 2 won opens level 4";
}

TEST_F(LevelFixture, TheLevelMusicPlaysFromTheStartAndTheJingleReplacesIt) {
    startLevel(0, level(R"(,
  {"name": "Music", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]})"));
    // The controller's sources and clips are set here rather than in the shared scene.
    gm->mAudioSource = g.at("Music")->getComponent<engine::AudioSource>();
    gm->bgMusic = g.world->assets().load<engine::AudioClip>("sounds/music.synth");
    gm->levelCompleteSound = g.world->assets().load<engine::AudioClip>("sounds/jingle.synth");
    // Called by hand because the source and clips were still unset while the scene was loading.
    // The source has playOnAwake off, so if it is playing now, this call started it.
    gm->start();
    ASSERT_TRUE(gm->mAudioSource->isPlaying());
    EXPECT_EQ(gm->mAudioSource->clip, gm->bgMusic);
    gm->playLevelCompleteSounds();
    EXPECT_TRUE(gm->mAudioSource->isPlaying());
    // Checking the clip matters as much as checking that something plays: the same source is used
    // for both sounds, and the level music still running would pass the line above.
    EXPECT_EQ(gm->mAudioSource->clip, gm->levelCompleteSound);
}

TEST_F(LevelFixture, TheNitroButtonPressesAndReleasesTheTrucksNitro) {
    startLevel(0, level(R"(, {"name": "Truck", "components": [{"type": "nos"}]})"));
    // The truck is assigned by hand, as this scene has nothing that would choose one. The button's
    // two operations reach the nitro component through this field.
    gm->ActivePlayers = g.at("Truck");
    auto* n = g.at("Truck")->getComponent<nos>();
    gm->NOS_DOWN();
    EXPECT_TRUE(n->noss);
    gm->NOS_UP();
    EXPECT_FALSE(n->noss);
}

TEST_F(LevelFixture, AMissingObjectiveIsReportedAndThePanelKeepsItsText) {
    startLevel(0);
    auto* text = g.at("Canvas/Objective/Text")->getComponent<engine::Text>();
    const std::string shown = text->text;
    // Replaces the level data with an empty one after the panel has been filled, so index 4, valid
    // in the real data, now finds no objective.
    gm->mgameKorvan = std::make_shared<gameKorvan>(); // level data with no objectives
    const std::size_t before = g.world->log().lines().size();
    gm->objectiveSetter(4);
    EXPECT_EQ(text->text, shown);
    // Asserting that the log has grown makes sure the last line is a new one, and that there is a
    // last line to read at all.
    ASSERT_GT(g.world->log().lines().size(), before);
    EXPECT_NE(g.world->log().lines().back().text.find("no objective for level index 4"),
              std::string::npos);
}

TEST(SavedProgress, UnlockKeysByLevelIndex) {
    // Level 1 has no key because nothing needs to unlock it, and index 15 is past the last level.
    // Both give an empty string, while the keys between are named by the level number, one more
    // than the index.
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(0), "");
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(1), "levelTwo");
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(14), "levelFifteen");
    EXPECT_EQ(keys::unlockKeyOfLevelIndex(15), "");
}
