// A world with one 1280x720 canvas and helpers to place widgets and press them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

namespace ui_test {

// One step of the fixed clock. Tests count time in frames, so frames(90) is 1.5 seconds however
// fast the machine runs.
constexpr float kFrame = 1.0f / 60;

/// Receives events bound in scenes: counts calls and keeps the last value.
class Probe : public engine::Behaviour {
    HR_TYPE(Probe, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Probe>& t) {
        // Events find these methods by the names given here, so a rename must also be made in the
        // scene texts and in call().
        t.op("hit", &Probe::hit).op("gotFloat", &Probe::gotFloat).op("gotInt", &Probe::gotInt);
    }
    void hit() { ++hits; }
    void gotFloat(float v) {
        ++hits;
        floats.push_back(v);
    }
    void gotInt(int v) {
        ++hits;
        ints.push_back(v);
    }
    // Grows with each of the three ops, while floats and ints fill only from their own.
    int hits = 0;
    std::vector<float> floats;
    std::vector<int> ints;
};

struct UiFixture {
    // Owns all the objects; the plain pointers below only borrow from it and die with it.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* probeObject = nullptr;
    Probe* probe = nullptr;

    UiFixture() {
        // Types are registered before the first object is made, and scenes loaded later can then
        // name them as text.
        engine::registerUiTypes(*world);
        world->types().add<Probe>();
        canvasObject = world->createObject("Canvas");
        canvas = canvasObject->addComponent<engine::Canvas>();
        probeObject = world->createObject("Probe");
        probe = probeObject->addComponent<Probe>();
    }

    engine::UiSystem& ui() { return engine::uiSystem(*world); }

    /// A widget pinned at the canvas centre + `center` (reference px, y up) of `size`.
    engine::GameObject* widget(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                               engine::GameObject* parent = nullptr) {
        // Without a parent the widget goes on the canvas. Later siblings lie on top, so the order
        // of calls matters for presses.
        auto* o = world->createObject(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->pin({0.5f, 0.5f}, center, size);
        return o;
    }

    engine::Button* button(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                           engine::GameObject* parent = nullptr) {
        auto* o = widget(name, center, size, parent);
        o->addComponent<engine::Image>();
        auto* b = o->addComponent<engine::Button>();
        // Each button starts with one call to hit; tests that need to tell buttons apart replace
        // onClick.back().
        b->onClick.push_back(call("hit"));
        return b;
    }

    engine::EventCall call(const std::string& op) {
        // arg stays unset, so an event with a value of its own, such as a page number, passes that
        // on.
        engine::EventCall c;
        c.target = engine::Ref<engine::GameObject>(probeObject);
        c.type = "Probe";
        c.op = op;
        return c;
    }

    /// Screen pixels of a canvas point at 1280x720 (canvas centre origin, y up).
    static engine::Vec2 screen(engine::Vec2 fromCenter) {
        // For example, {-80, 0} becomes 560, 360; y changes sign because screen pixels count
        // downwards.
        return {640 + fromCenter.x, 360 - fromCenter.y};
    }

    void tap(engine::Vec2 fromCenter, int pointer = 0) {
        auto p = screen(fromCenter);
        // No frame runs between down and up, so a tap takes no game time.
        ui().pointerDown(p.x, p.y, pointer);
        ui().pointerUp(p.x, p.y, pointer);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->frame(kFrame);
    }
};

} // namespace ui_test
