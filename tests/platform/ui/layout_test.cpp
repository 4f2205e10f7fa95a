/*
 * Checks the path from anchors, pivots and canvas settings to screen pixels. The first tests call
 * canvasScale alone with a reference resolution and a screen size. The later ones build objects
 * under the fixture's canvas and read back either one object's rectangle or the whole frame list
 * that drawing uses. Canvas offsets count y upwards, but the resulting rectangles count it
 * downwards from the top left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/ui_layout.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

struct ScaleCase {
    Vec2 screen;
    float match;
    float expected;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, FollowsWidthHeightOrTheirLogBlend) {
    Canvas c;
    c.referenceResolution = {1280, 720};
    c.matchWidthOrHeight = GetParam().match;
    EXPECT_NEAR(canvasScale(c, GetParam().screen), GetParam().expected, 1e-4);
}

// With a 1280x720 reference, a 1920x720 screen has ratios 1.5 by width and 1 by height. Match 0
// takes the first, 1 the second, and 0.5 their geometric mean, sqrt(1.5). An empty screen yields
// 1, so callers never get a zero scale from it.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{{1280, 720}, 0.5f, 1}, ScaleCase{{2560, 1440}, 0.5f, 2},
                      ScaleCase{{1920, 720}, 0, 1.5f}, ScaleCase{{1920, 720}, 1, 1},
                      ScaleCase{{1920, 720}, 0.5f, std::sqrt(1.5f)}, ScaleCase{{0, 0}, 0.5f, 1}));

TEST(CanvasScale, AnExpandingCanvasKeepsTheWholeReferenceOnEveryShape) {
    Canvas c;
    c.referenceResolution = {1280, 720};
    c.expand = true;
    c.matchWidthOrHeight = 1; // not used when expanding
    // The smaller ratio wins: 1024/1280 is 0.8 and 768/720 is 1.067. Matching by height would have
    // given 1.067 and pushed the sides off the screen.
    EXPECT_NEAR(canvasScale(c, {1024, 768}), 0.8f, 1e-4) << "4:3: the width decides";
    EXPECT_NEAR(canvasScale(c, {2520, 1080}), 1.5f, 1e-4) << "21:9: the height decides";
    EXPECT_NEAR(canvasScale(c, {2560, 1440}), 2.0f, 1e-4);
}

ScreenRect rectOf(GameObject* o, Vec2 screen) {
    ScreenRect r;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and can't be used
    // in a function that returns one.
    EXPECT_TRUE(screenRectOf(*o, screen, r));
    return r;
}

TEST(Layout, PinnedTopRightCornerAtTwoScreenSizes) {
    UiFixture f;
    auto* o = f.world->createObject("Pause", &f.canvasObject->transform());
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->anchoredPosition = {-20, -20};
    rt->sizeDelta = {100, 50};
    // The right edge is 1280 - 20 and the width 100, so x is 1160. At 2560x1440 the scale is 2,
    // which doubles the offset as well as the size: 2560 - 40 - 200 is 2320.
    EXPECT_EQ(rectOf(o, {1280, 720}), (ScreenRect{1160, 20, 100, 50}));
    EXPECT_EQ(rectOf(o, {2560, 1440}), (ScreenRect{2320, 40, 200, 100}));
}

TEST(Layout, StretchedPanelKeepsItsInsetAndNestedChildFollowsParent) {
    UiFixture f;
    f.canvas->matchWidthOrHeight = 1; // height decides: a wide screen gets more room
    auto* panel = f.world->createObject("Panel", &f.canvasObject->transform());
    auto* prt = panel->addComponent<RectTransform>();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size, so -40 leaves 1280 - 40 =
    // 1240.
    prt->sizeDelta = {-40, -40}; // 20 px inset on every side
    auto* child = f.world->createObject("Bar", &panel->transform());
    auto* crt = child->addComponent<RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {0.5f, 0};
    crt->pivot = {0, 0};
    crt->sizeDelta = {0, 30};

    EXPECT_EQ(rectOf(panel, {1280, 720}), (ScreenRect{20, 20, 1240, 680}));
    // Half of the panel's 1240 is 620. The panel's bottom edge is at 700, so a bar 30 high starts
    // at 670.
    EXPECT_EQ(rectOf(child, {1280, 720}), (ScreenRect{20, 670, 620, 30}));
    // 1920x720 at match height: scale 1, the canvas is 1920 units wide.
    EXPECT_EQ(rectOf(panel, {1920, 720}), (ScreenRect{20, 20, 1880, 680}));
    EXPECT_EQ(rectOf(child, {1920, 720}), (ScreenRect{20, 670, 940, 30}));
}

TEST(Layout, ScaleGrowsAboutThePivotAndObjectsWithoutRectFillTheirParent) {
    UiFixture f;
    auto* o = f.widget("Popup", {0, 0}, {100, 60});
    o->transform().setLocalScale({2, 2, 1});
    auto* plain = f.world->createObject("Plain", &o->transform());
    // The centre pivot stays at 640,360 while 100x60 becomes 200x120. The plain child takes the
    // scaled rectangle as it is.
    EXPECT_EQ(rectOf(o, {1280, 720}), (ScreenRect{540, 300, 200, 120}));
    EXPECT_EQ(rectOf(plain, {1280, 720}), (ScreenRect{540, 300, 200, 120}));
}

TEST(Layout, FrameOrdersCanvasesBySortOrderThenTreeOrderAndSkipsInactive) {
    UiFixture f;
    auto* a = f.widget("A", {0, 0}, {10, 10});
    auto* hidden = f.widget("Hidden", {0, 0}, {10, 10});
    hidden->setActive(false);
    auto* top = f.world->createObject("Top");
    top->addComponent<Canvas>()->sortOrder = 5;
    auto* b = f.widget("B", {0, 0}, {10, 10}, top);
    auto* back = f.world->createObject("Back");
    back->addComponent<Canvas>()->sortOrder = -1;

    auto frame = f.ui().buildFrame();
    std::vector<std::string> names;
    for (const auto& n : frame.nodes)
        names.push_back(n.object->name());
    // A canvas object is listed before its own children, and Back comes first though it was made
    // last. The fixture's Probe has no canvas above it and doesn't appear.
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Canvas", "A", "Top", "B"}));
    (void)a;
    (void)b;
}

TEST(Layout, RotationIsReportedForDrawing) {
    UiFixture f;
    auto* wheel = f.widget("Wheel", {0, 0}, {200, 200});
    wheel->transform().setLocalEulerAngles({0, 0, -45});
    auto frame = f.ui().buildFrame();
    // Node 0 is the canvas itself, so the wheel is node 1.
    ASSERT_EQ(frame.nodes.size(), 2u);
    EXPECT_NEAR(frame.nodes[1].rotationDegrees, -45, 1e-3);
}

} // namespace
