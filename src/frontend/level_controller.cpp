/*
 * Turns the stored unlock count of the chosen difficulty into open and locked level buttons, and a
 * chosen level into stored choices. Awake and each update run readCounters, which copies the count
 * into levelID and has showlock apply it, so a levelID set elsewhere is overwritten on the next
 * frame while the difficulty is 0, 1 or 2. LevelIndex stores the level, swaps the panels through
 * Loadlevel and then settles the weapon from the level it reads back.
 */
#include "frontend/level_controller.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace game {

void LevelController::reflect(engine::TypeBuilder<LevelController>& t) {
    t.field("LevelSelecPanel", &LevelController::LevelSelecPanel)
        .field("GameDifficultyPanel", &LevelController::GameDifficultyPanel)
        .field("WeaponSelectionPanel", &LevelController::WeaponSelectionPanel)
        .field("LevelButtons", &LevelController::LevelButtons)
        .field("LockImages", &LevelController::LockImages)
        .field("levelID", &LevelController::levelID)
        .field("MaxLevel", &LevelController::MaxLevel)
        .field("pager", &LevelController::pager);
    t.op("showlock", &LevelController::showlock)
        .op("Loadlevel", &LevelController::Loadlevel)
        .op("LevelIndex", &LevelController::LevelIndex)
        .op("BackButton", &LevelController::BackButton);
}

// A stored difficulty outside 0 to 2 matches no case and leaves levelID and the buttons as they
// were. Update passes false for logCases, which keeps the log from gaining a line per frame.
void LevelController::readCounters(bool logCases) {
    struct Case {
        int difficulty;
        const char* counter;
        const char* line;
    };
    static constexpr Case kCases[] = {{0, keys::EasyLevelUnlock, "case==1"},
                                      {1, keys::MediamLevelUnlock, "case==2"},
                                      {2, keys::HardLevelUnlock, "case==3"}};
    for (const Case& c : kCases) {
        if (stored::getInt(world(), keys::Difficulty) != c.difficulty) continue;
        levelID = stored::getInt(world(), c.counter);
        showlock();
        if (logCases) log().info(c.line);
    }
}

void LevelController::awake() {
    readCounters(true);
    // Levels count from 1 and starting screens from 0: with 4 open levels the pager gets 3.
    if (engine::LevelPager* p = pager.get()) p->startingScreen = levelID - 1;
}

void LevelController::start() {
    // The counters are set to 1 whatever they held, so clearing this flag alone would throw away
    // the unlocked levels on the next start.
    if (stored::getInt(world(), keys::DontRepeate) == 0) {
        log().info("Code lin Start");
        {
            // The inner block ends the transaction before the log line below reads the flag back.
            engine::Prefs::Transaction firstRun(world().prefs());
            stored::setInt(world(), keys::DontRepeate, 1);
            stored::setInt(world(), keys::EasyLevelUnlock, 1);
            stored::setInt(world(), keys::MediamLevelUnlock, 1);
            stored::setInt(world(), keys::HardLevelUnlock, 1);
        }
        log().info("DontRepeate=" + std::to_string(stored::getInt(world(), keys::DontRepeate)));
    }
    if (engine::LevelPager* p = pager.get()) p->startingScreen = levelID - 1;
}

void LevelController::update() {
    readCounters(false);
}

void LevelController::showlock() {
    for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i) {
        engine::Button* button = LevelButtons[i].get();
        engine::GameObject* lock =
            i < static_cast<int>(LockImages.size()) ? LockImages[i].get() : nullptr;
        // With levelID 3, indices 0 to 2 open and index 3 onwards is locked; with 0 every button
        // is locked.
        if (i > levelID - 1) {
            if (lock) lock->setActive(true);
            if (button) button->interactable = false;
        } else {
            if (button) {
                button->gameObject()->setActive(true);
                button->interactable = true;
            }
            if (lock) lock->setActive(false);
        }
    }
    // The cap comes after the loop and touches only the field: with MaxLevel 10, a stored 12 still
    // opens up to twelve buttons, then levelID becomes 10 and the store keeps 12.
    if (levelID > MaxLevel) levelID = MaxLevel;
}

void LevelController::Loadlevel() {
    show(WeaponSelectionPanel, true);
    show(LevelSelecPanel, false);
}

void LevelController::LevelIndex(int level) {
    stored::setInt(world(), keys::LevelNumber, level);
    Loadlevel();
    const int chosen = stored::getInt(world(), keys::LevelNumber);
    // Weapon indices run one below the level: level 4 gives weapon 3. Levels outside 3 to 8 change
    // no weapon.
    const int weapon = chosen - 1;
    const std::string key = keys::weaponKey(weapon);
    engine::Prefs::Transaction grant(world().prefs());
    if (chosen >= 3 && chosen <= 5) {
        // Levels 3 to 5 hand their weapon over every time they are chosen.
        if (stored::getInt(world(), key) != 1) stored::setInt(world(), key, 1);
        stored::setInt(world(), keys::SlectedWeaponIndex, weapon);
    } else if (chosen >= 6 && chosen <= 8) {
        // Levels 6 to 8 only the first time: a weapon already owned keeps the choice.
        if (stored::getInt(world(), key) == 1) return;
        stored::setInt(world(), key, 1);
        stored::setInt(world(), keys::SlectedWeaponIndex, weapon);
    }
}

void LevelController::BackButton() {
    show(LevelSelecPanel, false);
    show(GameDifficultyPanel, true);
}

} // namespace game
