// The difficulty track's level choice: the first-run set-up, the locks per difficulty as
// the counters and the difficulty change, the clamp, the weapon each level hands over,
// and the panel changes.
#include <gtest/gtest.h>

#include "common/saved_progress.h"
#include "frontend/difficulty_buttons.h"
#include "frontend/level_controller.h"
#include "frontend_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/level_pager.h"

using frontend_test::FrontWorld;
namespace keys = game::keys;

namespace {

// Builds the track scene as JSON. There are ten level buttons with a Lock child each, whatever
// maxLevel is: the argument reaches only the controller's MaxLevel field, so a test can set a
// limit of 6 and still see what happens to buttons 7 to 10. The two reference lists are filled in
// level order, which puts level n at index n - 1 in both.
std::string trackScene(int maxLevel = 10) {
    std::string buttons, refs, locks;
    for (int level = 1; level <= 10; ++level) {
        const std::string n = std::to_string(level);
        // JSON allows no stray comma, so level 1 goes without one and the later entries bring
        // theirs in front.
        const std::string sep = level > 1 ? "," : "";
        buttons += sep + R"({"id": "b)" + n + R"(", "name": "Level)" + n +
                   R"(", "components": [{"type": "Button"}], "children": [{"id": "l)" + n +
                   R"(", "name": "Lock"}]})";
        refs += sep + R"({"ref": "b)" + n + R"("})";
        locks += sep + R"({"ref": "l)" + n + R"("})";
    }
    return R"({"objects": [
      {"id": "difficulty", "name": "Difficulty"},
      {"id": "levels", "name": "Levels", "children": [)" +
           buttons + R"(]},
      {"id": "weapons", "name": "Weapons", "active": false},
      {"id": "pager", "name": "Pager", "components": [{"type": "RectTransform"}, {"type": "LevelPager"}]},
      {"name": "Track", "components": [{"type": "LevelController", "fields": {
        "LevelSelecPanel": {"ref": "levels"}, "GameDifficultyPanel": {"ref": "difficulty"},
        "WeaponSelectionPanel": {"ref": "weapons"}, "pager": {"ref": "pager"},
        "MaxLevel": )" +
           std::to_string(maxLevel) + R"(, "LevelButtons": [)" + refs + R"(], "LockImages": [)" +
           locks + R"(]}},
        {"type": "DifficuiltyController"}, {"type": "GameModeCotroller"}]}
    ]})";
}

// The constructor only registers the scene. Tests write their counters to the store first and then
// call open(), because the controller reads the store when the scene starts.
struct Track : FrontWorld {
    explicit Track(int maxLevel = 10) : FrontWorld({{"Track", trackScene(maxLevel)}}) {}
    // Returns the load error, empty on success, so that the caller can assert on it. The extra
    // frame lets the controller bring the locks in line with the store before a test looks at
    // them.
    std::string open() {
        std::string e = loadNow("Track");
        frames(1);
        return e;
    }
    game::LevelController* track() { return get<game::LevelController>("Track"); }
    /// How many level buttons, from the first, are open; -1 when the open ones are not
    /// a run from level 1 or a lock shows on an open one.
    int openLevels() {
        // Counts upwards while checking the shape of the run. With levels 1, 2 and 4 open, open is
        // 2 when level 4 is reached; 2 is not 4 - 1, so the result is -1 and not a misleading 3.
        int open = 0;
        for (int level = 1; level <= 10; ++level) {
            const std::string n = std::to_string(level);
            const bool clickable = get<engine::Button>("Levels/Level" + n)->clickable();
            const bool lock = at("Levels/Level" + n + "/Lock")->activeSelf();
            // Button and lock must disagree. Both true is an open level that still shows its lock,
            // and both false is a closed level without one; either gives -1.
            if (clickable == lock) return -1;
            if (clickable && open != level - 1) return -1;
            if (clickable) ++open;
        }
        return open;
    }
};

} // namespace

// With an empty store the first start has to write the DontRepeate flag and set the three counters
// to 1. Level 1 is then open whichever difficulty is chosen.
TEST(LevelController, FreshStoreOpensLevelOneOfEveryDifficulty) {
    Track w;
    ASSERT_EQ(w.open(), "");
    EXPECT_EQ(w.prefs->getInt(keys::DontRepeate), 1);
    for (const char* counter :
         {keys::EasyLevelUnlock, keys::MediamLevelUnlock, keys::HardLevelUnlock})
        EXPECT_EQ(w.prefs->getInt(counter), 1) << counter;
    EXPECT_TRUE(w.logged("Code lin Start"));
    EXPECT_TRUE(w.logged("DontRepeate=1"));
    EXPECT_EQ(w.openLevels(), 1);
    // GameDifficulty is called on the component beside the controller, and the locks are read one
    // frame later, when the controller has picked the choice up.
    for (int d = 0; d < 3; ++d) {
        w.track()->gameObject()->getComponent<game::DifficuiltyController>()->GameDifficulty(d);
        w.frames(1);
        EXPECT_EQ(w.openLevels(), 1) << d;
    }
}

TEST(LevelController, LocksFollowTheCounterOfTheChosenDifficulty) {
    Track w;
    // Marks the first-run set-up as done. Without the flag the set-up would run and put the
    // counters at 1, over the 4, 2 and 1 written below.
    w.prefs->setInt(keys::DontRepeate, 1);
    w.prefs->setInt(keys::EasyLevelUnlock, 4);
    w.prefs->setInt(keys::MediamLevelUnlock, 2);
    w.prefs->setInt(keys::HardLevelUnlock, 1);
    ASSERT_EQ(w.open(), "");
    EXPECT_TRUE(w.logged("case==1"));
    EXPECT_FALSE(w.logged("Code lin Start"));
    // No difficulty has been chosen yet, and the easy counter's 4 decides the locks.
    EXPECT_EQ(w.openLevels(), 4);
    // Indexed by difficulty: 0 is easy, 1 medium and 2 hard, in step with the counters written
    // above.
    const int expected[] = {4, 2, 1};
    auto* buttons = w.track()->gameObject()->getComponent<game::DifficuiltyController>();
    for (int d = 0; d < 3; ++d) {
        buttons->GameDifficulty(d);
        w.frames(1);
        EXPECT_EQ(w.prefs->getInt(keys::Difficulty), d);
        EXPECT_EQ(w.openLevels(), expected[d]) << d;
    }
    // A win elsewhere (the result panel) raises the hard counter: the next frame shows it.
    w.prefs->setInt(keys::HardLevelUnlock, 3);
    // The loop ended on difficulty 2, so the hard counter is the one on show, and one frame is
    // enough to go from 1 open level to 3.
    w.frames(1);
    EXPECT_EQ(w.openLevels(), 3);
}

TEST(LevelController, PagerStartsOnTheLastOpenLevel) {
    Track w;
    w.prefs->setInt(keys::DontRepeate, 1);
    w.prefs->setInt(keys::EasyLevelUnlock, 5);
    ASSERT_EQ(w.open(), "");
    // Pages count from 0 and levels from 1: a counter of 5 opens levels 1 to 5, and level 5 is
    // page 4.
    EXPECT_EQ(w.get<engine::LevelPager>("Pager")->startingScreen, 4);
}

// MaxLevel is 6 and the counter 8. The locks follow the unclamped counter, so eight of the ten
// buttons open, while levelID ends at 6. Both results depend on the locks being handled before the
// clamp.
TEST(LevelController, CounterAboveTheLastLevelOpensAllThenClamps) {
    Track w(6);
    w.prefs->setInt(keys::DontRepeate, 1);
    w.prefs->setInt(keys::EasyLevelUnlock, 8);
    ASSERT_EQ(w.open(), "");
    EXPECT_EQ(w.openLevels(), 8);
    EXPECT_EQ(w.track()->levelID, 6);
}

TEST(LevelController, DifficultyOutsideTheThreeKeepsTheLastCounter) {
    Track w;
    w.prefs->setInt(keys::DontRepeate, 1);
    w.prefs->setInt(keys::EasyLevelUnlock, 3);
    ASSERT_EQ(w.open(), "");
    // The first frame has to run with a valid difficulty, so that levelID holds 3 before the 7
    // arrives. As 7 matches none of the three, nothing replaces that 3 and the locks stay as they
    // were.
    w.prefs->setInt(keys::Difficulty, 7);
    w.frames(1);
    EXPECT_EQ(w.track()->levelID, 3);
    EXPECT_EQ(w.openLevels(), 3);
}

TEST(LevelController, ChoosingALevelGrantsItsWeapon) {
    struct Case {
        int level;
        bool alreadyOwned;
        // The start value 9 is none of the indices handed over, so a 9 afterwards means that the
        // selection was left alone.
        int selectedAfter; // "SlectedWeaponIndex" starts at 9
    };
    // Levels 3 to 8 have a weapon, at index level - 1. Owning it beforehand does not have the same
    // effect everywhere: level 4 still selects index 3, while level 7 leaves the selection at 9.
    const Case cases[] = {
        {1, false, 9}, {2, false, 9}, {3, false, 2}, {4, true, 3},  {5, false, 4},
        {6, false, 5}, {7, true, 9},  {8, false, 7}, {9, false, 9}, {10, false, 9},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that a weapon granted for one level is not already owned
        // in the next.
        Track w;
        w.prefs->setInt(keys::SlectedWeaponIndex, 9);
        // Weapon keys count from 0, so level 3 belongs to weaponKey(2).
        const std::string key = keys::weaponKey(c.level - 1);
        if (c.alreadyOwned) w.prefs->setInt(key, 1);
        ASSERT_EQ(w.open(), "");
        w.track()->LevelIndex(c.level);
        EXPECT_EQ(w.prefs->getInt(keys::LevelNumber), c.level);
        EXPECT_EQ(w.prefs->getInt(keys::SlectedWeaponIndex), c.selectedAfter) << c.level;
        // The key must read 1 whether it was granted just now or owned before. For levels 1, 2, 9
        // and 10 it must not even exist, which is stricter than reading 0.
        if (c.level >= 3 && c.level <= 8)
            EXPECT_EQ(w.prefs->getInt(key), 1) << c.level;
        else
            EXPECT_FALSE(w.prefs->hasKey(key)) << c.level;
        EXPECT_TRUE(w.active("Weapons"));
        EXPECT_FALSE(w.active("Levels"));
    }
}

TEST(LevelController, BackAndPlayModes) {
    Track w;
    ASSERT_EQ(w.open(), "");
    // The scene starts with this panel on. It is switched off by hand, as otherwise the check
    // after BackButton would pass even if the button did nothing to it.
    w.at("Difficulty")->setActive(false);
    w.track()->BackButton();
    EXPECT_FALSE(w.active("Levels"));
    EXPECT_TRUE(w.active("Difficulty"));
    auto* modes = w.track()->gameObject()->getComponent<game::GameModeCotroller>();
    // Team mode goes first, so that the 0 read afterwards has to come from AloneGameMode writing
    // over the 1.
    modes->TeamGameMode();
    EXPECT_EQ(w.prefs->getInt(keys::GameMode), 1);
    modes->AloneGameMode();
    EXPECT_EQ(w.prefs->getInt(keys::GameMode), 0);
}
