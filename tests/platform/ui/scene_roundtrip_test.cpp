/*
 * Loads a whole menu from scene text and checks that it comes out as written and works. One test
 * walks the parsed text beside the loaded objects and compares field by field through the type
 * information. The others use the same menu to click, choose, measure and look for small touch
 * targets. Each test loads into a fresh fixture world, and loading returns an empty string on
 * success or a message on failure.
 */
#include <gtest/gtest.h>

#include "platform/ui/dropdown.h"
#include "platform/ui/level_pager.h"
#include "platform/ui/outline.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_targets.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

// The numbers here are relied on below: Play's size and offset, the bound argument 4, Music
// starting at 1, and Gas as the one widget just 40 wide. Objects refer to each other by id, while
// the tests find them by the path of their names. A field added here is checked by the walk
// without further code.
const char* kMenu = R"({"objects": [
  {"id": "probe", "name": "Probe", "components": [{"type": "Probe"}]},
  {"id": "canvas", "name": "Canvas", "components": [
     {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortOrder": 3}}],
   "children": [
    {"id": "play", "name": "Play", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                            "anchoredPosition": [0, 40], "sizeDelta": [320, 96]}},
       {"type": "Image", "fields": {"color": [0.2, 0.6, 1, 1], "fillMethod": 3, "fillAmount": 0.25,
                                    "fillOrigin": 1, "fillClockwise": false, "raycastTarget": true}},
       {"type": "Button", "fields": {"interactable": false, "onClick": [
          {"target": {"ref": "probe"}, "type": "Probe", "op": "gotInt", "arg": 4}]}},
       {"type": "Outline", "enabled": false, "fields": {"color": [1, 1, 0, 1], "distance": [3, -3]}}],
     "children": [
      {"name": "Label", "components": [
         {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
         {"type": "Text", "fields": {"text": "PLAY", "fontSize": 40, "color": "#ffffff", "alignment": 2,
                                     "verticalAlignment": 0, "bold": true, "wrap": false}}]}]},
    {"id": "music", "name": "Music", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
       {"type": "Dropdown", "fields": {"options": ["On", "Off"], "value": 1,
          "onValueChanged": [{"target": {"ref": "probe"}, "type": "Probe", "op": "gotInt"}]}}]},
    {"id": "volume", "name": "Volume", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
       {"type": "Slider", "fields": {"minValue": 0.4, "maxValue": 1.2, "value": 0.7, "wholeNumbers": false,
                                     "normalColor": [1, 1, 1, 1], "pressedColor": [0.5, 0.5, 0.5, 1]}}]},
    {"id": "pager", "name": "Pager", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [900, 500]}},
       {"type": "RectMask"},
       {"type": "LevelPager", "fields": {"startingScreen": 2, "settleSpeed": 7, "content": {"ref": "content"}}}],
     "children": [{"id": "content", "name": "Content", "components": [{"type": "RectTransform"}]}]},
    {"name": "Gas", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [40, 140]}},
       {"type": "HoldButton", "fields": {"axis": "throttle", "pressedValue": 0.9}}]},
    {"name": "Wheel", "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [260, 260]}},
       {"type": "SteeringWheel", "fields": {"maxAngleDegrees": 220, "returnDegreesPerSecond": 400}}]},
    {"name": "Tilt", "components": [{"type": "TiltControl", "fields": {"leftKey": "a", "rightKey": "d", "leanPerSecond": 2}}]}
  ]}
]})";

// Compares with a as the expected side. Numbers may differ by up to 1e-5, because a float field
// can't hold 0.2 exactly, and 3 equals 3.0. Arrays must agree in length and order.
bool sameJson(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-5;
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // One way only: keys that b has and a lacks are accepted, so a written event may carry
        // more than the scene text gave. Swapping the arguments would change the result. contains
        // must come first, as indexing a const object with a missing key is undefined.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !sameJson(it.value(), b[it.key()])) return false;
        return true;
    }
    // Strings, booleans, nulls and values of different kinds need an exact match.
    return a == b;
}

TEST(UiScene, EveryFieldReadsBackAsWritten) {
    UiFixture f;
    ASSERT_EQ(f.world->scenes().loadSceneFromText(kMenu), "");
    const auto doc = nlohmann::json::parse(kMenu);
    int checked = 0;
    // A std::function, because the lambda calls itself for the children. It must return void for
    // ASSERT to compile, and a failed ASSERT leaves only the current call: the walk goes on with
    // the next object.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& o, const std::string& parent) {
            const std::string path = parent.empty() ? o["name"].get<std::string>()
                                                    : parent + "/" + o["name"].get<std::string>();
            // The path joins the names from the root, such as Canvas/Play/Label, so siblings need
            // different names.
            GameObject* obj = f.world->findPath(path);
            ASSERT_NE(obj, nullptr) << path;
            for (const auto& c : o.value("components", nlohmann::json::array())) {
                Component* comp = obj->getComponent(c["type"].get<std::string>());
                ASSERT_NE(comp, nullptr) << path << " " << c["type"];
                const nlohmann::json fields = c.value("fields", nlohmann::json::object());
                for (auto it = fields.begin(); it != fields.end(); ++it) {
                    const FieldInfo* fi = comp->typeInfo()->field(it.key());
                    ASSERT_NE(fi, nullptr) << c["type"] << "." << it.key();
                    // write turns the component's present value into JSON; for a reference that is
                    // the id form again, as in the pager's content.
                    nlohmann::json back = fi->write(*comp);
                    nlohmann::json expected = it.value();
                    // A colour may be given as a hex string but reads back as four numbers. This
                    // replacement fits white alone, so another hex colour in the menu would need
                    // its own expected value.
                    if (it.key() == "color" && expected.is_string()) expected = {1, 1, 1, 1};
                    EXPECT_TRUE(sameJson(expected, back))
                        << path << " " << c["type"] << "." << it.key() << ": wrote "
                        << expected.dump() << ", read " << back.dump();
                    ++checked;
                }
            }
            for (const auto& ch : o.value("children", nlohmann::json::array()))
                walk(ch, path);
        };
    for (const auto& o : doc["objects"])
        walk(o, "");
    // The menu holds 52 fields; the floor catches a walk that visits little or nothing and would
    // otherwise pass.
    EXPECT_GT(checked, 40);
}

TEST(UiScene, LoadedWidgetsBehave) {
    UiFixture f;
    ASSERT_EQ(f.world->scenes().loadSceneFromText(kMenu), "");
    auto* play = f.world->find("Canvas/Play")->getComponent<Button>();
    EXPECT_FALSE(play->click()) << "loaded not interactable";
    play->interactable = true;
    EXPECT_TRUE(play->click());
    // The menu brings its own Probe, and its events point to that one by id, so it is looked up
    // here instead of using the fixture's.
    auto* probe = f.world->find("Probe")->getComponent<Probe>();
    EXPECT_EQ(probe->ints, (std::vector<int>{4}));
    auto* music = f.world->find("Canvas/Music")->getComponent<Dropdown>();
    music->choose(0);
    // Play sends its bound 4. The dropdown's call has no argument, so it passes on the chosen
    // index, 0.
    EXPECT_EQ(probe->ints, (std::vector<int>{4, 0}));
    // enabled stands beside the fields in the scene text, so the walk above doesn't cover it.
    EXPECT_FALSE(f.world->find("Canvas/Play")->getComponent<Outline>()->enabled());
}

TEST(UiScene, ScaleFollowsTheCanvasReferenceAndMatch) {
    UiFixture f;
    ASSERT_EQ(f.world->scenes().loadSceneFromText(kMenu), "");
    ScreenRect r;
    // 1920x1080 reference matched by height: a 1280x720 window draws at 2/3 size.
    ASSERT_TRUE(screenRectOf(*f.world->find("Canvas/Play"), {1280, 720}, r));
    EXPECT_NEAR(r.w, 320 * 2.0f / 3, 1e-3);
    // y + h is the bottom edge. Play is anchored and pivoted at the bottom, 40 units up, which is
    // 26.67 px at this scale: 720 - 26.67 = 693.33.
    EXPECT_NEAR(r.y + r.h, 720 - 40 * 2.0f / 3, 1e-3);
}

TEST(UiScene, TouchTargetCheckFindsTheThinGasPedal) {
    UiFixture f;
    ASSERT_EQ(f.world->scenes().loadSceneFromText(kMenu), "");
    auto problems = findSmallTouchTargets(*f.world);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, "Canvas/Gas");
    // One short side is enough to be reported, although the pedal is 140 high. The width is in
    // canvas units, not scaled to the window.
    EXPECT_FLOAT_EQ(problems[0].width, 40);
}

TEST(UiScene, BadFieldValueIsRefusedWithAMessage) {
    UiFixture f;
    std::string err =
        f.world->scenes().loadSceneFromText(R"({"objects": [{"name": "C", "components": [
        {"type": "Slider", "fields": {"value": "high"}}]}]})");
    // A string can't fill a number field, and the message has to name that field so that the
    // scene's author can find it.
    EXPECT_NE(err.find("value"), std::string::npos) << err;
}

} // namespace
