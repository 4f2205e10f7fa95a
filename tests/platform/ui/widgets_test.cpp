/*
 * Pointer events, setters and scene text change a widget, and the tests then check its value and
 * what it reported. Operations bound through call() end up in the fixture's probe, whose floats,
 * ints and hits lists show how many reports were made and in which order. Points are given in
 * layout units and turned into pointer coordinates by screen() or tap(). Fill anchors and captions
 * are read after a frame or an explicit visual update, because they follow the value at that
 * point. The last test runs two fixtures side by side to show that the click hook is kept per
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/dropdown.h"
#include "platform/ui/outline.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

TEST(FillAmount, ClampedToZeroOne) {
    struct Case {
        float in, out;
    };
    // NaN fails every ordered comparison, so a plain pair of min and max tests could let it
    // through. The last row pins it to 0.
    const Case cases[] = {{-0.5f, 0}, {0, 0},    {0.3f, 0.3f},
                          {1, 1},     {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    Image img;
    for (const auto& c : cases) {
        img.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << "in " << c.in;
    }
}

TEST(FillAmount, ValueFromSceneIsClampedToo) {
    UiFixture f;
    // ASSERT rather than EXPECT, because a failed load must end the test before the component
    // pointer below is used.
    ASSERT_EQ(f.world->scenes().loadSceneFromText(R"({"objects": [{"name": "Bar", "components": [
        {"type": "Image", "fields": {"fillAmount": 2.5, "fillMethod": 1}}]}]})"),
              "");
    auto* img = f.world->find("Bar")->getComponent<Image>();
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    // 1 - 1.2 is -0.2, which clamps to 0. Had the scene's 2.5 been kept, this would be 1.3 and the
    // bar would still read full.
    img->setFillAmount(img->fillAmount() - 1.2f); // a drain overshooting empty
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);
}

// The slider is 400 wide and centred on the origin, so its left edge is at x = -200. With a range
// of 0 to 2, each 200 units along it is worth 1.
struct SliderFixture : UiFixture {
    Slider* slider = nullptr;
    SliderFixture() {
        auto* o = widget("Slider", {0, 0}, {400, 40});
        slider = o->addComponent<Slider>();
        slider->minValue = 0;
        slider->maxValue = 2;
        slider->onValueChanged.push_back(call("gotFloat"));
        auto* fill = widget("Fill", {0, 0}, {0, 0}, o)->getComponent<RectTransform>();
        slider->fillRect = Ref<RectTransform>(fill);
    }
};

TEST(Slider, DragSetsTheValueAlongItsRectAndReportsIt) {
    SliderFixture f;
    auto& ui = f.ui();
    auto left = UiFixture::screen({-200, 0});
    // 100 of 400 across a range of 2 gives 0.5. The press alone sets the value, before the pointer
    // has moved.
    ui.pointerDown(left.x + 100, left.y); // a quarter along
    EXPECT_NEAR(f.slider->value(), 0.5f, 1e-4);
    ui.pointerMove(left.x + 300, left.y);
    EXPECT_NEAR(f.slider->value(), 1.5f, 1e-4);
    // The pointer is 500 beyond the right edge. The drag stays with the slider and the value stops
    // at its maximum.
    ui.pointerMove(left.x + 900, left.y); // far past the end
    EXPECT_FLOAT_EQ(f.slider->value(), 2);
    ui.pointerUp(left.x + 900, left.y);
    // One report each for the press and the two moves. The release is at the last position,
    // changes nothing and so adds no fourth.
    ASSERT_EQ(f.probe->floats.size(), 3u);
    EXPECT_FLOAT_EQ(f.probe->floats.back(), 2);
    // The fill is laid out during a frame. Value 2 of 0 to 2 is full, hence a right anchor of 1.
    f.frames(1);
    EXPECT_FLOAT_EQ(f.slider->fillRect->anchorMax.x, 1) << "the fill follows the value";
}

TEST(Slider, SetValueClampsAndReportsOnlyChanges) {
    SliderFixture f;
    f.slider->setValue(5);
    EXPECT_FLOAT_EQ(f.slider->value(), 2);
    f.slider->setValue(7); // still 2: no change, no report
    f.slider->setValue(-1);
    // 5 clamps to 2 and is reported, 7 clamps to the same 2 and is silent, -1 clamps to 0 and is
    // reported.
    EXPECT_EQ(f.probe->floats, (std::vector<float>{2, 0}));
    f.slider->wholeNumbers = true;
    // Whole numbers round to the nearest, so 1.4 becomes 1. The report list was compared earlier
    // and is not affected.
    f.slider->setValue(1.4f);
    EXPECT_FLOAT_EQ(f.slider->value(), 1);
}

TEST(Slider, NonInteractableSliderIsNotDragged) {
    SliderFixture f;
    f.slider->interactable = false;
    // On an interactable slider this point would give 300 / 400 of 2, that is 1.5, so an ignored
    // press is plain to see in the value staying 0.
    auto p = UiFixture::screen({100, 0});
    f.ui().pointerDown(p.x, p.y);
    f.ui().pointerUp(p.x, p.y);
    EXPECT_FLOAT_EQ(f.slider->value(), 0);
}

TEST(Scrollbar, ValueClampsStepsAndMovesItsHandle) {
    UiFixture f;
    auto* o = f.widget("Bar", {0, 0}, {400, 30});
    auto* bar = o->addComponent<Scrollbar>();
    auto* handle = f.widget("Handle", {0, 0}, {0, 0}, o)->getComponent<RectTransform>();
    bar->handleRect = Ref<RectTransform>(handle);
    // The handle covers a quarter of the bar, which leaves 0.75 for it to travel. At value 1 it
    // therefore spans 0.75 to 1.
    bar->size = 0.25f;
    bar->onValueChanged.push_back(f.call("gotFloat"));
    bar->setValue(bar->value() + 0.01f); // the level screen's arrow
    EXPECT_FLOAT_EQ(bar->value(), 0.01f);
    bar->setValue(3);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // No frame runs in this test, so the handle's anchors have to be brought up to date by hand
    // before they are read.
    bar->updateVisuals();
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 1);
    bar->numberOfSteps = 2; // the gear lever: 0 or 1
    // With two steps the value snaps to the nearer of 0 and 1, and 0.4 is nearer to 0.
    bar->setValue(0.4f);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_EQ(f.probe->floats, (std::vector<float>{0.01f, 1, 0}));
}

TEST(Scrollbar, DragMovesTheValue) {
    UiFixture f;
    auto* bar = f.widget("Bar", {0, 0}, {400, 30})->addComponent<Scrollbar>();
    // A handle without length leaves the full 400 for travel, so ending 300 along gives 0.75.
    bar->size = 0;
    auto left = UiFixture::screen({-200, 0});
    f.ui().pointerDown(left.x + 100, left.y);
    f.ui().pointerMove(left.x + 300, left.y);
    f.ui().pointerUp(left.x + 300, left.y);
    EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
}

// The dropdown starts on its first option, and its caption is a child text that is linked by
// captionText.
struct DropdownFixture : UiFixture {
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    DropdownFixture() {
        auto* o = widget("Quality", {0, 100}, {200, 50});
        o->addComponent<Image>();
        dropdown = o->addComponent<Dropdown>();
        dropdown->options = {"Low", "Medium", "High"};
        dropdown->onValueChanged.push_back(call("gotInt"));
        caption = widget("Label", {0, 0}, {200, 50}, o)->addComponent<Text>();
        dropdown->captionText = Ref<Text>(caption);
    }
};

TEST(Dropdown, OpensListsOptionsAndChoosingReportsTheValue) {
    DropdownFixture f;
    f.tap({0, 100});
    ASSERT_TRUE(f.dropdown->isOpen());
    auto frame = f.ui().buildFrame();
    int items = 0;
    // Each option has to appear in the built frame as a node of its own, so open rows are counted
    // by kind.
    for (const auto& n : frame.nodes)
        items += n.kind == UiNode::Kind::DropdownItem;
    EXPECT_EQ(items, 3);
    // Rows open below the dropdown, one row height each: the third row is 150 px lower.
    f.tap({0, 100 - 150});
    EXPECT_FALSE(f.dropdown->isOpen());
    EXPECT_EQ(f.dropdown->value(), 2);
    EXPECT_EQ(f.probe->ints, (std::vector<int>{2}));
    // The caption takes the chosen option's text during a frame, not at the tap.
    f.frames(1);
    EXPECT_EQ(f.caption->text, "High");
}

TEST(Dropdown, PressOutsideClosesWithoutChangingAndDoesNotReachWhatIsUnder) {
    DropdownFixture f;
    // The button lies well clear of the dropdown and its rows, so a tap on it counts as a press
    // outside the open list.
    auto* b = f.button("Behind", {400, -200}, {100, 100});
    f.tap({0, 100});
    f.tap({400, -200});
    EXPECT_FALSE(f.dropdown->isOpen());
    EXPECT_EQ(f.dropdown->value(), 0);
    EXPECT_EQ(f.probe->hits, 0) << "the click that closes the list goes no further";
    // The same tap again, now with the list closed, shows that the button itself works and that
    // the first tap was swallowed.
    f.tap({400, -200});
    EXPECT_EQ(f.probe->hits, 1);
    (void)b;
}

TEST(Dropdown, SetValueClampsAndReportsOnlyChanges) {
    DropdownFixture f;
    // setValue pulls an index past the end back to the last option, here 2, whereas choose()
    // further down rejects one.
    f.dropdown->setValue(7);
    EXPECT_EQ(f.dropdown->value(), 2);
    f.dropdown->setValue(2);
    // Moves the value to 0 without a report, so the list compared below holds just the 2 from
    // setValue(7) and the 1 from choose(1).
    f.dropdown->setValueWithoutNotify(0);
    f.dropdown->choose(1);
    f.dropdown->choose(9); // not a row: closes, nothing chosen
    EXPECT_EQ(f.probe->ints, (std::vector<int>{2, 1}));
    EXPECT_EQ(f.dropdown->value(), 1);
    nlohmann::json d;
    f.dropdown->describe(d);
    EXPECT_EQ(d["value"], 1);
    EXPECT_EQ(d["open"], false);
    EXPECT_EQ(d["options"].size(), 3u);
}

TEST(Outline, EnabledFlagIsItsState) {
    UiFixture f;
    auto* o = f.widget("Mode", {0, 0}, {100, 100})->addComponent<Outline>();
    nlohmann::json d;
    o->describe(d);
    EXPECT_EQ(d["outlineEnabled"], true);
    o->setEnabled(false);
    // The same json object is filled again, so the second call has to overwrite the key and not
    // leave the old true behind.
    o->describe(d);
    EXPECT_EQ(d["outlineEnabled"], false);
}

} // namespace

TEST(Button, TheClickHookBelongsToItsOwnWorld) {
    ui_test::UiFixture a, b;
    engine::Button* inA = a.button("Go", {0, 0}, {200, 80});
    engine::Button* inB = b.button("Go", {0, 0}, {200, 80});
    std::vector<std::string> heard;
    // The hook notes the probe's hit count at the moment it runs. "Go:0" followed by a final count
    // of 1 proves that it came before the bound operation.
    a.ui().onAnyClick = [&](engine::Button& clicked) {
        // The hook runs before the bound operations.
        heard.push_back(clicked.gameObject()->name() + ":" + std::to_string(a.probe->hits));
    };
    a.world->frame(ui_test::kFrame);
    b.world->frame(ui_test::kFrame);

    // The other world's button is clicked first, while heard is still empty, so a hook shared
    // between worlds would show up at once.
    EXPECT_TRUE(inB->click());
    EXPECT_TRUE(heard.empty()) << "a click in the other world reached this world's hook";
    EXPECT_EQ(b.probe->hits, 1);
    EXPECT_TRUE(inA->click());
    EXPECT_EQ(heard, std::vector<std::string>{"Go:0"});
    EXPECT_EQ(a.probe->hits, 1);
}
