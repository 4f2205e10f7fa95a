/*
 * Checks a strip of pages that is turned by drags, arrows, code or a scrollbar. The fixture builds
 * the pager and its pages, then runs one frame so that it starts and lays them out. Input goes
 * through the UI system's pointer calls, and world frames then move the strip. currentPage is the
 * page chosen, while position is where the strip stands, in pages, and catches up over later
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/ui/level_pager.h"
#include "platform/ui/scrollbar.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

// A 600x300 pager at the canvas centre with three pages; page 1 carries a button.
struct PagerFixture : UiFixture {
    LevelPager* pager = nullptr;
    Button* pageButton = nullptr;
    PagerFixture(int startingScreen = 0) {
        auto* o = widget("Pager", {0, 0}, {600, 300});
        o->addComponent<RectMask>();
        pager = o->addComponent<LevelPager>();
        // Set before the first frame, since the pager opens on it when it starts.
        pager->startingScreen = startingScreen;
        auto* content = world->createObject("Content", &o->transform());
        pager->content = Ref<RectTransform>(content->addComponent<RectTransform>());
        for (int i = 0; i < 3; ++i) {
            auto* page = world->createObject("Page" + std::to_string(i), &content->transform());
            page->addComponent<RectTransform>();
            // The page picture lets presses through; only the button on page 0 has an image that
            // takes them.
            page->addComponent<Image>()->raycastTarget = false;
            if (i == 0) pageButton = button("Level1", {0, 0}, {120, 120}, page);
        }
        frames(1); // start
    }
    // Drags from the pager's centre in four equal moves; negative dx goes to later pages.
    // framesBetween sets the speed: 0 lets no time pass between moves, 10 spreads them over 40
    // frames. On page 0 the drag starts on top of the Level1 button.
    void drag(float dx, int framesBetween = 0) {
        auto p = screen({0, 0});
        ui().pointerDown(p.x, p.y);
        for (int i = 1; i <= 4; ++i) {
            ui().pointerMove(p.x + dx * i / 4, p.y);
            frames(framesBetween);
        }
        ui().pointerUp(p.x + dx, p.y);
    }
};

TEST(LevelPager, OpensOnItsStartingScreenAndLaysPagesSideBySide) {
    PagerFixture f(2);
    EXPECT_EQ(f.pager->currentPage(), 2);
    EXPECT_FLOAT_EQ(f.pager->position(), 2);
    auto* page1 = f.world->find("Canvas/Pager/Content/Page1");
    ASSERT_NE(page1, nullptr);
    ScreenRect r;
    ASSERT_TRUE(screenRectOf(*page1, {1280, 720}, r));
    // Page 1 sits one page width left of the view while page 2 is shown.
    EXPECT_EQ(r, (ScreenRect{340 - 600, 210, 600, 300}));
}

TEST(LevelPager, StartingScreenBeyondThePagesIsClamped) {
    PagerFixture past(9);
    EXPECT_EQ(past.pager->currentPage(), 2);
    PagerFixture before(-1);
    EXPECT_EQ(before.pager->currentPage(), 0);
}

TEST(LevelPager, DragPastAFifthTurnsOnePageAndSettles) {
    PagerFixture f;
    f.pager->onPageChanged.push_back(f.call("gotInt"));
    // 240 px is well past a fifth of the width, 120 px. The page changes at the release; the strip
    // needs the following frames to arrive.
    f.drag(-0.4f * 600, 2);
    EXPECT_EQ(f.pager->currentPage(), 1);
    f.frames(90);
    EXPECT_FLOAT_EQ(f.pager->position(), 1);
    // The call has no argument of its own, so it receives the new page number, and just once for
    // the turn.
    EXPECT_EQ(f.probe->ints, (std::vector<int>{1}));
    f.drag(+0.4f * 600, 2);
    EXPECT_EQ(f.pager->currentPage(), 0);
}

TEST(LevelPager, SlowShortDragSnapsBack) {
    PagerFixture f;
    // 60 px over 40 frames is both too short and too slow to turn the page.
    f.drag(-0.1f * 600, 10);
    EXPECT_EQ(f.pager->currentPage(), 0);
    f.frames(90);
    EXPECT_FLOAT_EQ(f.pager->position(), 0);
}

TEST(LevelPager, QuickFlickTurnsAPage) {
    PagerFixture f;
    // 72 px is less than a fifth, so the speed alone turns this page.
    f.drag(-0.12f * 600, 0); // all within one frame
    EXPECT_EQ(f.pager->currentPage(), 1);
}

TEST(LevelPager, ArrowsPageAndStopAtTheEnds) {
    PagerFixture f;
    f.pager->previousScreen();
    EXPECT_EQ(f.pager->currentPage(), 0);
    f.pager->nextScreen();
    f.pager->nextScreen();
    f.pager->nextScreen();
    EXPECT_EQ(f.pager->currentPage(), 2);
    f.frames(120);
    EXPECT_FLOAT_EQ(f.pager->position(), 2);
    nlohmann::json d;
    f.pager->describe(d);
    EXPECT_EQ(d["currentPage"], 2);
    EXPECT_EQ(d["pageCount"], 3);
}

TEST(LevelPager, DragThatStartsOnAButtonPagesAndDoesNotClick) {
    PagerFixture f;
    f.drag(-0.5f * 600, 1);
    EXPECT_EQ(f.probe->hits, 0);
    EXPECT_EQ(f.pager->currentPage(), 1);
    // Passing true jumps without settling, so the tap can follow with no frame in between.
    f.pager->setCurrentPage(0, true);
    f.tap({0, 0});
    EXPECT_EQ(f.probe->hits, 1) << "a tap still clicks the level button";
}

TEST(LevelPager, ButtonScrolledOutOfViewCannotBePressed) {
    PagerFixture f;
    f.pager->setCurrentPage(1, true);
    // Page 0's button now lies left of the mask, at canvas x -600.
    f.tap({-600, 0});
    EXPECT_EQ(f.probe->hits, 0);
}

TEST(LevelPager, ScrollbarNudgeMovesTheStripWithoutSnapping) {
    PagerFixture f;
    auto* bar = f.widget("Bar", {0, -200}, {600, 30})->addComponent<Scrollbar>();
    f.pager->scrollbar = Ref<Scrollbar>(bar);
    f.frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    bar->setValue(bar->value() + 0.01f);
    f.frames(30);
    // Three pages have two steps between them, so bar value 1 means position 2 and 0.01 means
    // 0.02. After 30 frames the strip is still there and hasn't gone back to page 0.
    EXPECT_NEAR(f.pager->position(), 0.02f, 1e-4) << "0.01 of a two-page span";
    f.pager->setCurrentPage(2, true);
    f.frames(1);
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

TEST(LevelPager, PageAskedForBeforePagesExistIsShownOnceTheyDo) {
    UiFixture f;
    auto* o = f.widget("Pager", {0, 0}, {600, 300});
    auto* pager = o->addComponent<LevelPager>();
    auto* content = f.world->createObject("Content", &o->transform());
    pager->content = Ref<RectTransform>(content->addComponent<RectTransform>());
    f.frames(1);
    // There are no pages yet to clamp against; the request must be kept, not reduced to page 0.
    pager->setCurrentPage(1, true);
    for (int i = 0; i < 3; ++i)
        f.world->createObject("Page", &content->transform());
    f.frames(1);
    EXPECT_EQ(pager->currentPage(), 1);
}

} // namespace
