/*
 * Runs one level from waking to its result: the panels, the clock, the music, the pay and the
 * unlocks. `awake` closes the panels and sets the objective text, `start` prepares the result
 * buttons and the music, and the operations named in `reflect` take it from there. Stopping the
 * level takes two switches, the world's time scale and TimeManager's static pause flag, which the
 * pausing and resuming methods set together. The level index is static in PlayerPositionManager,
 * so it carries over from one manager to the next.
 */
#include "play/game_manager.h"

#include <string>

#include "ads/ad_manager.h"
#include "common/saved_progress.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "play/goal_triggers.h"
#include "play/player_position_manager.h"
#include "play/time_manager.h"
#include "vehicle/nos.h"
#include "vehicle/recovery.h"

namespace game {

void GameManager::reflect(engine::TypeBuilder<GameManager>& t) {
    t.field("mgameKorvan", &GameManager::mgameKorvan)
        .field("mAudioSource", &GameManager::mAudioSource)
        .field("bgMusic", &GameManager::bgMusic)
        .field("levelCompleteSound", &GameManager::levelCompleteSound)
        .field("mTimeManager", &GameManager::mTimeManager)
        .field("mPlayerPosManager", &GameManager::mPlayerPosManager)
        .field("restartLoading", &GameManager::restartLoading)
        .field("levelSelectionLoading", &GameManager::levelSelectionLoading)
        .field("cashEarn", &GameManager::cashEarn)
        .field("pauseMenu", &GameManager::pauseMenu)
        .field("levelFailedMenu", &GameManager::levelFailedMenu)
        .field("levelCompleteMenu", &GameManager::levelCompleteMenu)
        .field("timesUp", &GameManager::timesUp)
        .field("objectiveMenu", &GameManager::objectiveMenu)
        .field("backLoading", &GameManager::backLoading)
        .field("objText", &GameManager::objText)
        .field("nextBtn", &GameManager::nextBtn)
        .field("congo", &GameManager::congo)
        .field("howManyLevels", &GameManager::howManyLevels)
        .field("ActivePlayers", &GameManager::ActivePlayers)
        .field("NOS_BTN", &GameManager::NOS_BTN)
        .field("NOS_IMG", &GameManager::NOS_IMG)
        .field("watchvideo_panel", &GameManager::watchvideo_panel);
    t.op("showObjectives", &GameManager::showObjectives)
        .op("readForGame", &GameManager::readForGame)
        .op("hideObjective", &GameManager::hideObjective)
        .op("pauseGame", &GameManager::pauseGame)
        .op("resumeGame", &GameManager::resumeGame)
        .op("restartGame", &GameManager::restartGame)
        .op("nextLevel", &GameManager::nextLevel)
        .op("backToMain", &GameManager::backToMain)
        .op("timesUpNow", &GameManager::timesUpNow)
        .op("levelFailed", &GameManager::levelFailed)
        .op("levelComplete", &GameManager::levelComplete)
        .op("playLevelCompleteSounds", &GameManager::playLevelCompleteSounds)
        .op("objectiveSetter", &GameManager::objectiveSetter)
        .op("cashEarned", &GameManager::cashEarned)
        .op("unlockLevels", &GameManager::unlockLevels)
        .op("EnableSounds", &GameManager::EnableSounds)
        .op("NOS_DOWN", &GameManager::NOS_DOWN)
        .op("NOS_UP", &GameManager::NOS_UP);
}

// An empty reference is skipped, so callers need not check which panels and buttons the scene has
// assigned.
void GameManager::show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void GameManager::setTimeScale(float s) {
    time().setTimeScale(s);
}

void GameManager::awake() {
    instance = this;
    // Pauses and results set the scale to 0, and restartGame and backToMain do not raise it again,
    // so a new level has to set it whatever it finds.
    setTimeScale(1);
    show(pauseMenu, false);
    show(levelFailedMenu, false);
    show(levelCompleteMenu, false);
    show(objectiveMenu, false);
    show(timesUp, false);
    objectiveSetter(PlayerPositionManager::currentLevel);
}

void GameManager::start() {
    INCREASE_LEVEL = world().prefs() ? world().prefs()->getInt(keys::INCREASE_LEVEL) : 0;
    // Indexes count from 0: with 10 levels, index 9 is the last, and `congo` then shows in place
    // of the next button. An index past the end counts as last too.
    const bool last = PlayerPositionManager::currentLevel >= howManyLevels - 1;
    show(nextBtn, !last);
    show(congo, last);
    if (mAudioSource) {
        mAudioSource->clip = bgMusic;
        mAudioSource->play();
    }
}

void GameManager::onDestroy() {
    // Only the manager that `instance` points to may clear it; an old one destroyed after a new
    // one has woken must leave the new one in place.
    if (instance.get() == this) instance.reset();
}

void GameManager::objectiveSetter(int number) {
    // Every level shows its own objective; a level the data has no text for keeps the
    // panel's text.
    if (number < 0 || !objText) return;
    // Negative numbers have already returned above, so this test completes the range check for the
    // index used below.
    if (!mgameKorvan || number >= static_cast<int>(mgameKorvan->levelObjectives.size())) {
        log().warning("GameManager on '" + gameObject()->path() +
                      "': the level data has no objective for level index " +
                      std::to_string(number) + "; the panel keeps its text");
        return;
    }
    objText->text = mgameKorvan->levelObjectives[number];
}

void GameManager::showObjectives() {
    setTimeScale(0);
    show(objectiveMenu, true);
    TimeManager::isTimerPaused = true;
}

void GameManager::readForGame() {
    setTimeScale(1);
    TimeManager::isTimerPaused = false;
    // hideObjective also starts the time scale and the timer, so either operation alone gets the
    // level running.
    hideObjective();
}

void GameManager::hideObjective() {
    show(objectiveMenu, false);
    setTimeScale(1);
    TimeManager::isTimerPaused = false;
}

void GameManager::pauseGame() {
    show(pauseMenu, true);
    setTimeScale(0);
    TimeManager::isTimerPaused = true;
    // Asked for last, when the level is already stopped behind the pause panel.
    AdManager::ask(world(), 2);
}

void GameManager::resumeGame() {
    show(pauseMenu, false);
    setTimeScale(1);
    TimeManager::isTimerPaused = false;
}

void GameManager::timesUpNow() {
    show(timesUp, true);
    closeRescueOffer();
    setTimeScale(0);
    TimeManager::isTimerPaused = true;
    EnableSounds();
}

void GameManager::closeRescueOffer() {
    // The offer belongs to a running level: left open over a result panel it would keep
    // the panel's buttons covered, and a countdown resumed later would fail a level that
    // had already ended.
    show(watchvideo_panel, false);
    // `instance` may be empty, in which case there is no timer to switch off.
    if (rewardedTimer* rescue = rewardedTimer::instance.get()) rescue->istrue = false;
}

void GameManager::levelFailed() {
    show(levelFailedMenu, true);
    closeRescueOffer();
    TimeManager::isTimerPaused = true;
    setTimeScale(0);
    EnableSounds();
    AdManager::ask(world(), 3);
}

void GameManager::levelComplete() {
    // A level is won once: the destination's contact and its trigger, or a finish line
    // crossed twice, must not pay and count again.
    if (won_) return;
    // Set before the calls below, so a second finish that arrives while they run is turned away as
    // well. Nothing here clears it again: one manager pays for one win.
    won_ = true;
    {
        // The win counter, the pay and the unlock are one win: stored together or not at all.
        engine::Prefs::Transaction together(world().prefs());
        ++INCREASE_LEVEL;
        if (auto* p = world().prefs()) p->setInt(keys::INCREASE_LEVEL, INCREASE_LEVEL);
        show(levelCompleteMenu, true);
        closeRescueOffer();
        cashEarned(PlayerPositionManager::currentLevel);
        unlockLevels(PlayerPositionManager::currentLevel);
    }
    // The transaction's scope has ended by now, so storing the win does not wait on the sounds or
    // the ad.
    setTimeScale(0);
    EnableSounds();
    TimeManager::isTimerPaused = true;
    AdManager::ask(world(), 4);
}

// The index decides only whether a level pays, not how much: 0 to 14 each bring 1000. The balance
// is read from the store first, so cash put there by other code is kept; 2500 becomes 3500.
void GameManager::cashEarned(int number) {
    if (number < 0 || number > 14) return;
    auto* p = world().prefs();
    if (!p) return;
    b = p->getInt(keys::PLAYER_CASH, 0) + 1000;
    p->setInt(keys::PLAYER_CASH, b);
}

// Opens the level after `number`: winning index 3 stores the key of index 4. The limit is 13
// because that win opens index 14, the highest that cashEarned pays for. Storing 1 again changes
// nothing, so both levelComplete and nextLevel may call this.
void GameManager::unlockLevels(int number) {
    if (number < 0 || number > 13) return;
    if (auto* p = world().prefs()) p->setInt(keys::unlockKeyOfLevelIndex(number + 1), 1);
}

void GameManager::nextLevel() {
    if (mTimeManager) mTimeManager->setPlayerCash();
    show(levelCompleteMenu, false);
    setTimeScale(1);
    // Must come before the increment: from index 3 this opens 4 and the next line moves to 4. The
    // other way round it would open 5.
    unlockLevels(PlayerPositionManager::currentLevel);
    ++PlayerPositionManager::currentLevel;
    show(levelSelectionLoading, true);
    EnableSounds();
}

// currentLevel stays as it is, so the next manager to wake sets up the same level again.
void GameManager::restartGame() {
    EnableSounds();
    show(restartLoading, true);
}

void GameManager::backToMain() {
    show(backLoading, true);
    EnableSounds();
    AdManager::ask(world(), 5);
}

void GameManager::EnableSounds() {
    setLevelMusicMuted(world(), false);
}

// Uses the same source as the background music, so the win sound replaces the music instead of
// playing over it. levelComplete does not call this; it has an operation of its own.
void GameManager::playLevelCompleteSounds() {
    if (!mAudioSource) return;
    mAudioSource->clip = levelCompleteSound;
    mAudioSource->play();
}

// Press and release are separate operations, and each looks up the `nos` component afresh. With no
// active object, or none of that component on it, the button does nothing.
void GameManager::NOS_DOWN() {
    if (!ActivePlayers) return;
    if (auto* n = ActivePlayers->getComponent<nos>()) n->pressForNos();
}

void GameManager::NOS_UP() {
    if (!ActivePlayers) return;
    if (auto* n = ActivePlayers->getComponent<nos>()) n->releaseNos();
}

} // namespace game
