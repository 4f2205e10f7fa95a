// The level-selection screen: which buttons open, the start of a level, the delayed
// refresh after an unlock, the cash label, the arrows and the pager's opening page.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "common/saved_progress.h"
#include "frontend/level_lock_manager.h"
#include "frontend/loading_manager.h"
#include "frontend_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/level_pager.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

using frontend_test::FrontWorld;

namespace {

// Level 1's button and the fourteen locked ones (each with its lock icon), a pager of
// fifteen pages, a scroll bar, the cash label and a disabled loader on the overlay.
std::string levelScene() {
    // The list handed to the manager starts at level 2, because level 1 has no lock to manage.
    // Index i therefore means level i + 2 in buttons and in levelLocks: level 9 is index 7 and
    // level 15 is index 13.
    std::string buttons, refs, pages;
    for (int level = 2; level <= 15; ++level) {
        const std::string n = std::to_string(level);
        // These objects follow the hand-written Level1 in the same array, so each one starts with
        // a comma, the first included. The reference list below is an array of its own and its
        // first entry has none.
        buttons += R"(,{"id": "b)" + n + R"(", "name": "Level)" + n +
                   R"(", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]})";
        refs += std::string(level > 2 ? "," : "") + R"({"ref": "b)" + n + R"("})";
    }
    // One empty page per level, named P0 to P14, so a page number is the level minus one.
    for (int i = 0; i < 15; ++i)
        pages += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                 R"(", "components": [{"type": "RectTransform"}]})";
    // The loader is switched off twice, by its inactive object and by its own enabled flag.
    // Starting a level has to undo both before a load can begin. The object itself stays reachable
    // through the manager's loading field.
    return R"({"objects": [
      {"name": "Ads", "components": [{"type": "AdManager"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"id": "pager", "name": "Pager", "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}},
           {"type": "LevelPager", "fields": {"content": {"ref": "content"}}},
           {"type": "LevelPagerStartup"}],
         "children": [{"id": "content", "name": "Content", "components": [{"type": "RectTransform"}], "children": [)" +
           pages + R"(]}]},
        {"id": "scroll", "name": "Scroll", "components": [{"type": "RectTransform"}, {"type": "Scrollbar", "fields": {"value": 0.5}}]},
        {"id": "cash", "name": "Cash", "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "-"}}]},
        {"name": "Level1", "components": [{"type": "Button"}]})" +
           buttons + R"(]},
      {"id": "loading", "name": "Loading", "active": false, "components": [
        {"type": "LoadingManager", "enabled": false, "fields": {"LevelName": "Gameplay"}}]},
      {"name": "Screen", "components": [{"type": "LevelLockManager", "fields": {
        "loading": {"ref": "loading"}, "myPage": {"ref": "pager"}, "bar": {"ref": "pager"},
        "moveSlider": {"ref": "scroll"}, "totalcoins": {"ref": "cash"}, "buttons": [)" +
           refs + R"(]}}]}
    ]})";
}

// Gameplay is registered as well, because it is the scene the loader names and a started level
// needs somewhere to arrive.
struct LevelScreen : FrontWorld {
    LevelScreen()
        : FrontWorld({{"LevelSelection", levelScene()},
                      {"Gameplay", frontend_test::emptyScene("Level")}}) {}
    // Gives back the load error, empty on success. The one frame lets the screen read its flags
    // and set the buttons before the checks.
    std::string open() {
        std::string e = loadNow("LevelSelection");
        frames(1);
        return e;
    }
    game::LevelLockManager* screen() { return get<game::LevelLockManager>("Screen"); }
    bool clickable(int level) {
        return get<engine::Button>("Canvas/Level" + std::to_string(level))->clickable();
    }
    // Meant for levels 2 to 15: Level1 is built without a Lock child, so there is nothing to look
    // up for it.
    bool lockShown(int level) {
        return at("Canvas/Level" + std::to_string(level) + "/Lock")->activeSelf();
    }
};

} // namespace

TEST(LevelSelection, FreshStoreOpensOnlyLevelOneAndAsksForItsAd) {
    LevelScreen w;
    ASSERT_EQ(w.open(), "");
    EXPECT_TRUE(w.clickable(1));
    for (int level = 2; level <= 15; ++level) {
        EXPECT_FALSE(w.clickable(level)) << level;
        EXPECT_TRUE(w.lockShown(level)) << level;
    }
    // Comparing the whole list checks two things at once: the ad asked for is number 1, and it was
    // asked for once.
    EXPECT_EQ(w.get<game::AdManager>("Ads")->requested, std::vector<int>{1});
}

// A flag is compared with zero and not with one, so a 2 opens its level just as a 1 does.
TEST(LevelSelection, AnyNonZeroFlagOpensItsLevel) {
    LevelScreen w;
    w.prefs->setInt("levelTwo", 1);
    w.prefs->setInt("levelNine", 2); // written by something else than the game
    ASSERT_EQ(w.open(), "");
    EXPECT_TRUE(w.clickable(2));
    EXPECT_FALSE(w.lockShown(2));
    EXPECT_TRUE(w.clickable(9));
    EXPECT_FALSE(w.clickable(3));
    // Level 9 sits at index 9 - 2 = 7. The stored 2 is kept as it was read and is not turned into
    // a 1.
    EXPECT_EQ(w.screen()->levelLocks[7], 2);
}

TEST(LevelSelection, StartingALevelHandsItsIndexOverAndStartsTheLoader) {
    LevelScreen w;
    ASSERT_EQ(w.open(), "");
    // The argument counts from 0, so 4 starts level 5. The same choice is then handed over in two
    // numberings: currentLevel and "level" hold the index 4, "levelNumber" holds the 5. Code that
    // reads them has to know which one it gets.
    w.screen()->startLevel(4);
    EXPECT_EQ(game::PlayerPositionManager::currentLevel, 4);
    EXPECT_EQ(w.prefs->getInt("levelNumber"), 5);
    EXPECT_EQ(w.prefs->getInt("level", -1), 4);
    EXPECT_TRUE(w.active("Loading"));
    // Showing the overlay would not be enough, as the scene has the loader component disabled.
    EXPECT_TRUE(w.get<game::LoadingManager>("Loading")->enabled());
    // Enough frames for the scene to be read, parsed and let in.
    w.frames(4);
    EXPECT_EQ(w.scene(), "Gameplay");
}

TEST(LevelSelection, UnlockRefreshesTheButtonsInThreeSteps) {
    LevelScreen w;
    ASSERT_EQ(w.open(), "");
    // Index 13 is level 13 + 2 = 15, the last on the track. The store is written at once, but the
    // screen catches up through delayed steps: first the field, then levelLocks, then the button.
    // The checks at 0.25, 0.35 and 0.45 seconds each fall between two steps.
    w.screen()->unlockLevels(13);
    EXPECT_EQ(w.prefs->getInt("levelFifteen"), 1);
    w.run(0.25f);
    EXPECT_EQ(w.screen()->levelFifteen, 1); // read back after 0.2 s
    EXPECT_EQ(w.screen()->levelLocks[13], 0);
    EXPECT_FALSE(w.clickable(15));
    w.run(0.1f);
    // The second step has copied the flag into levelLocks, yet the button is still closed. Code
    // that reads levelLocks at this moment is ahead of what the player sees.
    EXPECT_EQ(w.screen()->levelLocks[13], 1);
    EXPECT_FALSE(w.clickable(15));
    w.run(0.1f);
    EXPECT_TRUE(w.clickable(15));
    EXPECT_FALSE(w.lockShown(15));
}

TEST(LevelSelection, UnlockOutsideTheTrackWritesNothingButStillRefreshes) {
    // The valid numbers are 0 to 13, so these two lie just past either end.
    for (int number : {14, -1}) {
        LevelScreen w;
        ASSERT_EQ(w.open(), "");
        w.screen()->unlockLevels(number);
        // unlockKeyOfLevelIndex counts levels from 0, hence level - 1. Testing for the key itself
        // also catches a flag written as 0.
        for (int level = 2; level <= 15; ++level)
            EXPECT_FALSE(w.prefs->hasKey(game::keys::unlockKeyOfLevelIndex(level - 1)))
                << number << " " << level;
        // Opened by the level's win meanwhile: the refresh picks it up all the same.
        w.prefs->setInt("levelFive", 1);
        // Half a second covers the three refresh steps, which are through by 0.45 seconds.
        w.run(0.5f);
        EXPECT_TRUE(w.clickable(5)) << number;
        EXPECT_FALSE(w.lockShown(5)) << number;
        for (int level = 2; level <= 15; ++level) {
            if (level == 5) continue;
            EXPECT_FALSE(w.clickable(level)) << number << " " << level;
        }
        // The refresh must come to an end by itself and leave no call waiting.
        EXPECT_FALSE(w.screen()->isInvoking("lockUnlock"));
    }
}

TEST(LevelSelection, BackButtonsLoadTheMenuByNameAndTheGarageJustBeforeThisScreen) {
    struct Case {
        // A pointer to a member function, so that both ways back run through the same steps on a
        // fresh world.
        void (game::LevelLockManager::*back)();
        const char* scene;
    };
    for (Case c : {Case{&game::LevelLockManager::backToMain, "startMenu"},
                   Case{&game::LevelLockManager::backToShop, "Garage"}}) {
        // The garage is not at index 1 here, so only "one before this one" finds it.
        FrontWorld w({{"Other", frontend_test::emptyScene("O")},
                      {"startMenu", frontend_test::emptyScene("M")},
                      {"Garage", frontend_test::emptyScene("G")},
                      {"LevelSelection", levelScene()}});
        // By position the scenes are Other 0, startMenu 1, Garage 2 and this screen 3. The shop
        // button has to land on 3 - 1 = 2, while the menu is found by its name, wherever it
        // stands.
        ASSERT_EQ(w.loadNow("LevelSelection"), "");
        w.frames(1);
        (w.get<game::LevelLockManager>("Screen")->*c.back)();
        w.frames(4);
        EXPECT_EQ(w.scene(), c.scene);
    }
}

TEST(LevelSelection, CashLabelFollowsTheStoreEveryTenthFrame) {
    LevelScreen w;
    w.prefs->setInt("PLAYER_CASH", 1234);
    ASSERT_EQ(w.open(), "");
    // Any ten frames in a row contain one refresh, so the test need not know where in the cycle
    // the screen stands after open().
    w.frames(10);
    auto* cash = w.get<engine::Text>("Canvas/Cash");
    EXPECT_EQ(cash->text, "1234");
    w.prefs->setInt("PLAYER_CASH", 5);
    w.frames(10);
    EXPECT_EQ(cash->text, "5");
}

TEST(LevelSelection, ArrowsNudgeTheScrollBarTheLeftOneUp) {
    LevelScreen w;
    ASSERT_EQ(w.open(), "");
    auto* scroll = w.get<engine::Scrollbar>("Canvas/Scroll");
    // Read after the scene has started, so the checks rest on the steps alone. From 0.5, one press
    // to the left gives 0.51 and two to the right bring it to 0.49. The scene's middle value
    // leaves room in both directions.
    const float start = scroll->value();
    w.screen()->moveLeft();
    EXPECT_NEAR(scroll->value(), start + 0.01f, 1e-5);
    w.screen()->moveRight();
    w.screen()->moveRight();
    EXPECT_NEAR(scroll->value(), start - 0.01f, 1e-5);
}

TEST(LevelSelection, PagerOpensOnTheWinCountNotTheLastLevelStarted) {
    LevelScreen w;
    // The two values differ on purpose: a pager that followed the last started level would open on
    // 5 and not on 3. The 5 still arrives on the screen, in whichValue.
    w.prefs->setInt("levelNumber", 5);
    w.prefs->setInt("INCREASE_LEVEL", 3);
    ASSERT_EQ(w.open(), "");
    auto* pager = w.get<engine::LevelPager>("Canvas/Pager");
    // Three wins open levels 1 to 4, and the newest of them, level 4, is page 3 when counting from
    // 0.
    EXPECT_EQ(pager->currentPage(), 3);
    EXPECT_EQ(pager->startingScreen, 3);
    EXPECT_EQ(game::LevelPagerStartup::INCREASE_LEVEL, 3);
    EXPECT_EQ(w.screen()->whichValue, 5);
}

// The two buttons stand for levels 2 and 3, so the first level without one is 2 + 2 = 4, the
// number in the log line. The short list must not stop the buttons that do exist from following
// their flags.
TEST(LevelSelection, AScreenWithTooFewButtonsSaysWhichLevelHasNone) {
    FrontWorld w;
    w.prefs->setInt("levelTwo", 1);
    ASSERT_EQ(w.load(R"({"objects": [
      {"id": "b2", "name": "Level2", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
      {"id": "b3", "name": "Level3", "components": [{"type": "Button"}], "children": [{"name": "Lock"}]},
      {"name": "Screen", "components": [{"type": "LevelLockManager", "fields": {"buttons": [{"ref": "b2"}, {"ref": "b3"}]}}]}
    ]})"),
              "");
    w.frames(1);
    EXPECT_TRUE(w.get<engine::Button>("Level2")->clickable());
    EXPECT_FALSE(w.get<engine::Button>("Level3")->clickable());
    EXPECT_TRUE(w.logged("LevelLockManager: no button for level 4"));
}
