/*
 * Checks which widget gets a press and when a button fires. Presses go through the UI system's
 * pointerDown, pointerMove and pointerUp in screen pixels, and the hit test picks one widget.
 * Bound events land in the fixture's Probe, whose counters show what fired. A button remembers the
 * press from down to up, and its events run on the release.
 */
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

// Two overlapping buttons: Under covers x -100 to 100 and Over -50 to 150. They send 1 and 2 to
// the Probe, so the recorded numbers tell which one fired and in what order.
struct TwoButtons : UiFixture {
    Button* under = nullptr;
    Button* over = nullptr;
    int underHits = 0;
    TwoButtons() {
        under = button("Under", {0, 0}, {200, 100});
        under->onClick.clear();
        under->onClick.push_back(call("gotInt"));
        under->onClick.back().arg = Arg::ofInt(1);
        over = button("Over", {50, 0}, {200, 100}); // later sibling: on top
        over->onClick.back() = call("gotInt");
        over->onClick.back().arg = Arg::ofInt(2);
    }
};

TEST(Pointer, TopMostWidgetTakesThePress) {
    TwoButtons f;
    f.tap({0, 0}); // inside both
    EXPECT_EQ(f.probe->ints, (std::vector<int>{2}));
    f.tap({-80, 0}); // only the lower one is here
    EXPECT_EQ(f.probe->ints, (std::vector<int>{2, 1}));
}

TEST(Pointer, HigherCanvasIsOnTopEvenWhenMadeEarlier) {
    TwoButtons f;
    auto* overlay = f.world->createObject("Overlay");
    overlay->addComponent<Canvas>()->sortOrder = 10;
    auto* top = f.button("OnOverlay", {0, 0}, {50, 50}, overlay);
    top->onClick.back() = f.call("gotInt");
    top->onClick.back().arg = Arg::ofInt(3);
    // Make the main canvas draw later in tree order but lower by sort order.
    f.canvas->sortOrder = 0;
    // The centre lies inside all three buttons, yet just the one on the canvas with sort order 10
    // fires.
    f.tap({0, 0});
    EXPECT_EQ(f.probe->ints, (std::vector<int>{3}));
}

TEST(Pointer, InactiveWidgetIsNotPressedAndWhatIsUnderItIs) {
    TwoButtons f;
    f.over->gameObject()->setActive(false);
    f.tap({0, 0});
    EXPECT_EQ(f.probe->ints, (std::vector<int>{1}));
    f.over->gameObject()->setActive(true);
    f.over->setEnabled(false);
    // The image is switched off along with the button, because an enabled image takes presses by
    // itself and would still cover the lower button.
    f.over->gameObject()->getComponent<Image>()->setEnabled(false);
    f.tap({0, 0});
    EXPECT_EQ(f.probe->ints, (std::vector<int>{1, 1}));
}

TEST(Pointer, NonInteractableButtonFiresNothingAndBlocksWhatIsUnder) {
    TwoButtons f;
    f.over->interactable = false;
    f.tap({0, 0});
    // A 1 here would mean that the press fell through to the button below.
    EXPECT_TRUE(f.probe->ints.empty());
    EXPECT_EQ(f.over->state(), Selectable::State::Disabled);
}

TEST(Pointer, PanelImageBlocksUnlessItIsNoRaycastTarget) {
    TwoButtons f;
    // Made last under the same canvas, so it lies over both buttons.
    auto* panel = f.widget("Panel", {0, 0}, {600, 400});
    auto* img = panel->addComponent<Image>();
    f.tap({0, 0});
    EXPECT_TRUE(f.probe->ints.empty()) << "a modal panel stops presses to the HUD below";
    img->raycastTarget = false;
    f.tap({0, 0});
    EXPECT_EQ(f.probe->ints, (std::vector<int>{2}));
}

TEST(Pointer, IconOrLabelOnAButtonPressesTheButton) {
    UiFixture f;
    auto* b = f.button("Level2", {0, 0}, {120, 120});
    // The icon and the label are children of the button and have no press handling of their own,
    // so the press goes up to the parent. The icon reaches down to y -30, so the tap at -40 lands
    // on the label.
    auto* lock = f.widget("Lock", {0, 0}, {60, 60}, b->gameObject());
    lock->addComponent<Image>();
    auto* label = f.widget("Label", {0, -40}, {100, 30}, b->gameObject());
    label->addComponent<Text>()->text = "2";
    f.tap({0, 0});
    f.tap({0, -40});
    EXPECT_EQ(f.probe->hits, 2);
}

TEST(Pointer, ButtonFiresOnReleaseInsideOnly) {
    UiFixture f;
    auto* b = f.button("B", {0, 0}, {100, 100});
    auto& ui = f.ui();
    auto in = UiFixture::screen({0, 0}), out = UiFixture::screen({300, 0});

    ui.pointerDown(in.x, in.y);
    EXPECT_TRUE(b->isPressed());
    // The pressed look applies at once, with no frame run in between.
    EXPECT_EQ(b->tint(), b->pressedColor);
    EXPECT_EQ(f.probe->hits, 0) << "nothing fires on the way down";
    ui.pointerMove(out.x, out.y);
    ui.pointerUp(out.x, out.y);
    EXPECT_EQ(f.probe->hits, 0) << "slid off and let go elsewhere";
    EXPECT_FALSE(b->isPressed());

    // Sliding off doesn't end the press; only the place of the release counts.
    ui.pointerDown(in.x, in.y);
    ui.pointerMove(out.x, out.y);
    ui.pointerMove(in.x, in.y);
    ui.pointerUp(in.x, in.y);
    EXPECT_EQ(f.probe->hits, 1) << "came back before letting go";

    // The release is over the button, but it never got the down, so it has no press to finish.
    ui.pointerDown(out.x, out.y);
    ui.pointerUp(in.x, in.y);
    EXPECT_EQ(f.probe->hits, 1) << "a press that began elsewhere";
}

TEST(Pointer, ButtonHiddenWhileHeldFiresNothing) {
    UiFixture f;
    auto* b = f.button("B", {0, 0}, {100, 100});
    auto in = UiFixture::screen({0, 0});
    f.ui().pointerDown(in.x, in.y);
    b->gameObject()->setActive(false);
    // The frame runs while the button is hidden. Showing it again before the release checks that
    // the old press doesn't come back to life with it.
    f.frames(1);
    b->gameObject()->setActive(true);
    f.ui().pointerUp(in.x, in.y);
    EXPECT_EQ(f.probe->hits, 0);
    EXPECT_EQ(f.ui().activePresses(), 0);
}

TEST(Pointer, TwoFingersPressTwoWidgetsIndependently) {
    UiFixture f;
    auto* a = f.button("A", {-300, 0}, {100, 100});
    auto* b = f.button("B", {300, 0}, {100, 100});
    auto pa = UiFixture::screen({-300, 0}), pb = UiFixture::screen({300, 0});
    // The last argument is the pointer id. Each id has its own press, so lifting finger 2 fires B
    // and leaves A held.
    f.ui().pointerDown(pa.x, pa.y, 1);
    f.ui().pointerDown(pb.x, pb.y, 2);
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    f.ui().pointerUp(pb.x, pb.y, 2);
    EXPECT_TRUE(a->isPressed());
    EXPECT_EQ(f.probe->hits, 1);
}

TEST(Pointer, ClickByCodeHonoursClickable) {
    UiFixture f;
    auto* b = f.button("B", {0, 0}, {100, 100});
    // click() returns whether the button fired; it needs no pointer but obeys interactable just as
    // a tap does.
    EXPECT_TRUE(b->click());
    b->interactable = false;
    EXPECT_FALSE(b->click());
    EXPECT_EQ(f.probe->hits, 1);
}

} // namespace
