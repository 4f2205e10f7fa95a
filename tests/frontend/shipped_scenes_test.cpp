// The menu scenes the game ships: each loads from the real assets without an error, its
// screen is wired as the behaviours expect, and every control is big enough for a finger.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/level_lock_manager.h"
#include "frontend/main_manue_controller.h"
#include "frontend/setting_controller.h"
#include "frontend_fixture.h"
#include "platform/media/quality.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_targets.h"
#include "platform/ui/ui_layout.h"
#include "play/ui_cover.h"
#include "vehicle/truck_selection.h"
#include "vehicle/up_grade.h"

using frontend_test::ShippedWorld;

// Pins the positions as well as the names: reordering the scene list fails here even though
// loading by name would still work.
TEST(ShippedScenes, MenuScenesHoldTheirBuildIndices) {
    ShippedWorld w;
    EXPECT_EQ(w.world->scenes().buildIndexOf("splash"), 0);
    EXPECT_EQ(w.world->scenes().buildIndexOf("startMenu"), 1);
    EXPECT_EQ(w.world->scenes().buildIndexOf("Garage"), 2);
    EXPECT_EQ(w.world->scenes().buildIndexOf("LevelSelection"), 3);
}

TEST(ShippedScenes, EachLoadsCleanlyWithFingerSizedControls) {
    // Each scene gets a world of its own and is loaded first, so it must bring the applier itself
    // instead of inheriting it from splash.
    for (const char* scene : {"splash", "startMenu", "Garage", "LevelSelection"}) {
        ShippedWorld w;
        ASSERT_EQ(w.world->scenes().loadSceneNow(scene), "") << scene;
        // Half a second of frames, so that errors logged after the load, at start or during
        // updates, are caught as well.
        for (int i = 0; i < 30; ++i)
            w.world->frame(1.0f / 60);
        // Each control that is too small adds its own failure with path and size, so one run lists
        // them all.
        for (const auto& p : engine::findSmallTouchTargets(*w.world, 48))
            ADD_FAILURE() << scene << ": " << p.path << " is " << p.width << "x" << p.height;
        for (const auto& line : w.world->log().lines())
            EXPECT_NE(line.level, engine::Log::Level::Error) << scene << ": " << line.text;
        // The applier and the music came along.
        ASSERT_NE(game::SettingController::_Instance.get(), nullptr) << scene;
        EXPECT_NE(game::SettingController::_Instance->BGMusic.get(), nullptr) << scene;
    }
}

// The two blocks each build and drop their own world, so nothing from the garage carries over into
// the level screen.
TEST(ShippedScenes, GarageAndLevelScreenAreWiredCompletely) {
    {
        ShippedWorld w;
        ASSERT_EQ(w.world->scenes().loadSceneNow("Garage"), "");
        w.world->frame(1.0f / 60);
        auto* garage = w.world->findObjectOfType<game::vehicleLockManager>();
        ASSERT_NE(garage, nullptr);
        // Has to be an ASSERT, since cars[0] is read below and an empty list would be indexed out
        // of range.
        ASSERT_EQ(garage->cars.size(), 4u);
        for (const auto& car : garage->cars)
            EXPECT_TRUE(car.CarObject) << car.Name;
        EXPECT_EQ(garage->cars[0].price, 0);
        auto* workshop = game::UP_GRADE::instance.get();
        ASSERT_NE(workshop, nullptr);
        EXPECT_EQ(workshop->mhandlingValues.size(), 4u);
        EXPECT_EQ(workshop->myUpGrades.size(), 4u);
        EXPECT_TRUE(workshop->nitroLevelUpText);
    }
    {
        ShippedWorld w;
        ASSERT_EQ(w.world->scenes().loadSceneNow("LevelSelection"), "");
        w.world->frame(1.0f / 60);
        auto* screen = w.world->findObjectOfType<game::LevelLockManager>();
        ASSERT_NE(screen, nullptr);
        // Fourteen buttons match the locked pages 2 to 15 that the next test walks through.
        ASSERT_EQ(screen->buttons.size(), 14u);
        for (const auto& b : screen->buttons) {
            ASSERT_TRUE(b);
            // The lock must be the button's first child, so putting another child ahead of it in
            // the scene fails here.
            EXPECT_EQ(b->transform().children().front()->gameObject().name(), "Lock");
        }
    }
}

// A locked card's cover lets the place's picture show dimly; the card's own lines must
// not show as a faint second text round the lock's "LOCKED" and its hint.
TEST(ShippedScenes, ALockedCardsTextsShowNothingRoundTheLock) {
    ShippedWorld w;
    ASSERT_EQ(w.world->scenes().loadSceneNow("LevelSelection"), "");
    w.world->frame(1.0f / 60);
    const engine::UiFrame frame = engine::buildUiFrame(*w.world, {1280, 720});
    // Finds an object's position in the frame's node list, or -1 when the frame holds no node for
    // it.
    auto indexOf = [&](const engine::GameObject* o) {
        for (int i = 0; i < int(frame.nodes.size()); ++i)
            if (frame.nodes[i].object == o) return i;
        return -1;
    };
    int locks = 0;
    // Starts at 2 because no lock is looked for on the first page. For n = 2 the paths end in
    // "Page2/Card" and "Page2/Level2/Lock".
    for (int n = 2; n <= 15; ++n) {
        const std::string page = "Canvas/Viewport/Pager/Content/Page" + std::to_string(n);
        const engine::GameObject* card = w.world->findPath(page + "/Card");
        const std::string lock = page + "/Level" + std::to_string(n) + "/Lock";
        ASSERT_NE(card, nullptr) << page;
        for (const char* line : {"Icon", "Hint"}) {
            const engine::GameObject* lockLine = w.world->findPath(lock + "/" + line);
            ASSERT_NE(lockLine, nullptr) << lock << "/" << line;
            const int lockAt = indexOf(lockLine);
            ASSERT_GE(lockAt, 0) << lock << "/" << line;
            for (const engine::Transform* child : card->transform().children()) {
                const engine::GameObject& text = child->gameObject();
                const int textAt = indexOf(&text);
                // Children that are not in the frame or carry no text, such as the picture, have
                // no words to hide.
                if (textAt < 0 || !text.getComponent<engine::Text>()) continue;
                const engine::ScreenRect shared =
                    frame.nodes[textAt].rect.intersect(frame.nodes[lockAt].rect);
                // An overlap of one unit or less in either direction is only touching edges: a
                // shared strip 0.5 wide and 20 high is skipped.
                if (shared.w <= 1 || shared.h <= 1) continue;
                ++locks;
                // Only the shared rectangle has to be covered; the rest of the card's text is not
                // judged here.
                EXPECT_TRUE(testing_support::solidlyCovered(frame, textAt, shared))
                    << page << ": the card's " << text.name() << " shows round the lock's " << line;
            }
        }
    }
    // Without this count the test would pass with nothing compared, for instance after the texts
    // had moved apart.
    EXPECT_GT(locks, 0) << "the lock's lines stand where the card has words";
}

TEST(ShippedScenes, AMisspelledButtonOperationRefusesTheMenu) {
    // The play button's binding, one letter off: the menu must not load with a dead button.
    std::ifstream in(std::string(HAULROAD_ASSET_DIR) + "/scenes/startMenu.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    // The quotes are part of the search, so only the complete JSON string matches. An asset file
    // that could not be opened leaves the text empty and stops the test at the next check.
    const std::string op = "\"PlayButtonClick\"";
    ASSERT_NE(scene.find(op), std::string::npos);
    scene.replace(scene.find(op), op.size(), "\"PlayButonClick\"");

    ShippedWorld w;
    // Loaded from the altered text under the real scene name, which the message must then repeat
    // as its file.
    const std::string error = w.world->scenes().loadSceneFromText(scene, "startMenu");
    // The message must lead to the mistake by file, object path, field with its index, and the
    // unknown operation. A scene that loaded would give an empty message and fail all four parts.
    for (const char* part :
         {"file 'startMenu'", "object 'Canvas/MainPanel/PlayButton'", "field 'Button.onClick[0]'",
          "MainManueController has no operation 'PlayButonClick'"})
        EXPECT_NE(error.find(part), std::string::npos) << "message was: " << error;
}

TEST(ShippedScenes, QualityDropdownListsThePlatformLevelsInTheirOrder) {
    // The stored position is handed to the platform as a level index: the menu's names
    // must stand in the platform's order, the best first (a new player's stored 0).
    ShippedWorld w;
    ASSERT_EQ(w.world->scenes().loadSceneNow("startMenu"), "");
    w.world->frame(1.0f / 60);
    engine::Dropdown* quality = nullptr;
    for (auto* d : w.world->findObjectsOfType<engine::Dropdown>(true))
        if (d->gameObject()->name() == "QualityDropdown") quality = d;
    ASSERT_NE(quality, nullptr);
    // Compares the whole lists, so a missing, extra, renamed or swapped entry fails. With "High"
    // first in both, a stored 0 selects High.
    EXPECT_EQ(quality->options, engine::qualityOf(*w.world).names());
    EXPECT_EQ(engine::qualityOf(*w.world).names().front(), "High");
}
