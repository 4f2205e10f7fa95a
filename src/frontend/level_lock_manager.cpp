/*
 * Carries the level unlock flags from the store to the buttons in three steps that must run in
 * order: getAllLevelPrefs fills the fields, setAllLevelPrefs copies them into levelLocks, and
 * lockUnlock applies that list to the buttons. Awake does the first step and start the other two,
 * while unlockLevels writes a flag and schedules all three again. Level 1 has no flag, so
 * levelLocks and buttons both begin with level 2 at index 0. Starting a level records its number
 * in the run state and the store, then wakes the loading overlay.
 */
#include "frontend/level_lock_manager.h"

#include "ads/ad_manager.h"
#include "common/run_state.h"
#include "common/saved_progress.h"
#include "common/stored.h"
#include "frontend/loading_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"

namespace game {

namespace {
constexpr int kLevelSelectionAd = 1;
} // namespace

void LevelLockManager::reflect(engine::TypeBuilder<LevelLockManager>& t) {
    t.field("loading", &LevelLockManager::loading)
        .field("myPage", &LevelLockManager::myPage)
        .field("levelTwo", &LevelLockManager::levelTwo)
        .field("levelThree", &LevelLockManager::levelThree)
        .field("levelFour", &LevelLockManager::levelFour)
        .field("levelFive", &LevelLockManager::levelFive)
        .field("levelSix", &LevelLockManager::levelSix)
        .field("levelSeven", &LevelLockManager::levelSeven)
        .field("levelEight", &LevelLockManager::levelEight)
        .field("levelNine", &LevelLockManager::levelNine)
        .field("levelTen", &LevelLockManager::levelTen)
        .field("levelEleven", &LevelLockManager::levelEleven)
        .field("levelTwelve", &LevelLockManager::levelTwelve)
        .field("levelThirteen", &LevelLockManager::levelThirteen)
        .field("levelFourteen", &LevelLockManager::levelFourteen)
        .field("levelFifteen", &LevelLockManager::levelFifteen)
        .field("moveSlider", &LevelLockManager::moveSlider)
        .field("moveValue", &LevelLockManager::moveValue)
        .field("buttons", &LevelLockManager::buttons)
        .field("totalcoins", &LevelLockManager::totalcoins)
        .field("bar", &LevelLockManager::bar)
        .field("whichValue", &LevelLockManager::whichValue);
    // unlockLevels passes three of these names to invoke as plain strings, which the compiler does
    // not check, so a rename has to be made in both places.
    t.op("getAllLevelPrefs", &LevelLockManager::getAllLevelPrefs)
        .op("setAllLevelPrefs", &LevelLockManager::setAllLevelPrefs)
        .op("lockUnlock", &LevelLockManager::lockUnlock)
        .op("startLevel", &LevelLockManager::startLevel)
        .op("unlockLevels", &LevelLockManager::unlockLevels)
        .op("unlockLevel", &LevelLockManager::unlockLevel)
        .op("moveLeft", &LevelLockManager::moveLeft)
        .op("moveRight", &LevelLockManager::moveRight)
        .op("backToMain", &LevelLockManager::backToMain)
        .op("backToShop", &LevelLockManager::backToShop)
        .op("doJob", &LevelLockManager::doJob)
        .op("showRewaredVideoCoins", &LevelLockManager::showRewaredVideoCoins)
        .op("LoadRewardedVideo", &LevelLockManager::LoadRewardedVideo)
        .op("ShowFBRewardedVideo", &LevelLockManager::ShowFBRewardedVideo)
        .op("showRewaredVideo", &LevelLockManager::showRewaredVideo);
}

// Maps index 1 to levelTwo and index 14 to levelFifteen; anything else gives null. The callers
// dereference the result unchecked because their loops stay within 1 to 14, so a new caller with a
// free index has to test it.
int* LevelLockManager::levelField(int levelIndex) {
    int* fields[kLockedLevels] = {&levelTwo,      &levelThree,  &levelFour,   &levelFive,
                                  &levelSix,      &levelSeven,  &levelEight,  &levelNine,
                                  &levelTen,      &levelEleven, &levelTwelve, &levelThirteen,
                                  &levelFourteen, &levelFifteen};
    if (levelIndex < 1 || levelIndex > kLockedLevels) return nullptr;
    return fields[levelIndex - 1];
}

void LevelLockManager::awake() {
    getAllLevelPrefs();
    // The pagers replace these starting screens with the win count when they start.
    if (engine::LevelPager* page = myPage.get())
        page->startingScreen = stored::getInt(world(), keys::levelNumber);
    // Has to be set before doJob, which copies whichValue to the second pager, bar.
    whichValue = stored::getInt(world(), keys::levelNumber);
    doJob();
}

void LevelLockManager::start() {
    log().info("mypage: " + std::to_string(myPage ? myPage->startingScreen : 0));
    setAllLevelPrefs();
    lockUnlock();
    AdManager::ask(world(), kLevelSelectionAd);
}

void LevelLockManager::update() {
    // The cash label is refreshed on every tenth frame only, so a change in cash can take up to
    // ten frames to show.
    if (time().frameCount() % 10 != 0) return;
    if (engine::Text* label = totalcoins.get())
        label->text = std::to_string(stored::getInt(world(), keys::PLAYER_CASH));
}

void LevelLockManager::getAllLevelPrefs() {
    for (int index = 1; index <= kLockedLevels; ++index)
        *levelField(index) = stored::getInt(world(), keys::unlockKeyOfLevelIndex(index));
}

void LevelLockManager::setAllLevelPrefs() {
    // Resets the list to exactly 14 entries first, whatever size it had before.
    levelLocks.assign(kLockedLevels, 0);
    for (int i = 0; i < kLockedLevels; ++i)
        levelLocks[i] = *levelField(i + 1);
}

void LevelLockManager::lockUnlock() {
    // Index i stands for level i + 2. A button list that is too short ends the loop with one
    // error, since later indices would be missing too, whereas an empty reference inside the list
    // skips just that level.
    for (int i = 0; i < static_cast<int>(levelLocks.size()); ++i) {
        if (i >= static_cast<int>(buttons.size())) {
            log().error("LevelLockManager: no button for level " + std::to_string(i + 2));
            return;
        }
        engine::Button* button = buttons[i].get();
        if (!button) continue;
        if (levelLocks[i] != 0) {
            // The first child is hidden as the lock icon, so the order of a button's children
            // matters. The locked branch only disables the button and does not show the icon
            // again.
            const auto& children = button->transform().children();
            if (!children.empty()) children.front()->gameObject().setActive(false);
            button->interactable = true;
        } else {
            button->interactable = false;
        }
    }
}

// The two stored numbers differ by one: startLevel(4) stores 5 under keys::levelNumber, which
// awake uses as the starting screen, and 4 under keys::level. The loader is enabled last, so one
// that was disabled until then begins loading after the level has been recorded.
void LevelLockManager::startLevel(int levelNumber) {
    if (loading) loading->setActive(true);
    runState.currentLevel = levelNumber;
    stored::setInt(world(), keys::levelNumber, levelNumber + 1);
    stored::setInt(world(), keys::level, runState.currentLevel);
    if (loading)
        if (auto* loader = loading->getComponent<LoadingManager>()) loader->setEnabled(true);
}

// The number counts from 0 at level 2: 0 unlocks level 2 through index 1, and 13 unlocks level 15
// through index 14. A number outside 0 to 13 writes nothing, but the refresh is still scheduled.
void LevelLockManager::unlockLevels(int number) {
    const std::string key = keys::unlockKeyOfLevelIndex(number + 1);
    if (number >= 0 && number < kLockedLevels && !key.empty()) stored::setInt(world(), key, 1);
    // Apart and in this order, as the buttons follow the store a moment later.
    invoke("getAllLevelPrefs", 0.2f);
    // Each delay is longer than the one before, so the list is copied after the fields are read
    // and the buttons change last.
    invoke("setAllLevelPrefs", 0.3f);
    invoke("lockUnlock", 0.4f);
}

void LevelLockManager::unlockLevel(int) {}

void LevelLockManager::moveLeft() {
    // Left raises the scroll value and right lowers it. With the default step of 0.01, a value of
    // 0.50 becomes 0.51 here and 0.49 in moveRight; neither method limits the result.
    if (engine::Scrollbar* s = moveSlider.get()) s->setValue(s->value() + moveValue);
}

void LevelLockManager::moveRight() {
    if (engine::Scrollbar* s = moveSlider.get()) s->setValue(s->value() - moveValue);
}

void LevelLockManager::backToMain() {
    scenes().loadScene("startMenu");
}

void LevelLockManager::backToShop() {
    // Goes to the scene one place earlier in the build order, for example from index 3 to 2, so
    // reordering the scenes changes where this leads.
    scenes().loadScene(scenes().activeBuildIndex() - 1);
}

void LevelLockManager::doJob() {
    if (engine::LevelPager* pager = bar.get()) pager->startingScreen = whichValue;
}

} // namespace game
