// Every shipped screen at the window shapes players have: 16:9, 4:3, 5:4 and 21:9. Two
// widgets a player reads (texts) or presses (buttons, sliders, dropdowns) must not cover
// each other, and none may leave the screen. Each scene is checked as it opens, and with
// each of its panels shown in turn (pause, results, dialogs).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frontend_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

using frontend_test::ShippedWorld;

namespace {

struct Shape {
    const char* name;
    float width, height;
};
constexpr Shape kShapes[] = {
    {"16:9", 1280, 720}, {"4:3", 960, 720}, {"5:4", 900, 720}, {"21:9", 1680, 720}};

// A shadow or a rounded corner may touch a neighbour; a covered word may not.
constexpr float kTolerancePx = 3;

struct Item {
    std::size_t order; // in the frame's draw order
    const engine::GameObject* object;
    const engine::GameObject* owner; // the pressable it belongs to, or itself
    engine::ScreenRect rect;         // what is visible of it
};

const engine::GameObject* ownerOf(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (const auto* s = t->gameObject().getComponent<engine::Selectable>();
            s && s->isActiveAndEnabled())
            return &t->gameObject();
    return &o;
}

bool readOrPressed(const engine::GameObject& o) {
    if (const auto* t = o.getComponent<engine::Text>();
        t && t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0.1f)
        return true;
    const auto* s = o.getComponent<engine::Selectable>();
    return s && s->isActiveAndEnabled() && s->isInteractable();
}

bool within(const engine::GameObject& inner, const engine::GameObject& outer) {
    for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
        if (&t->gameObject() == &outer) return true;
    return false;
}

/// Problems of one laid-out screen, one line each.
std::vector<std::string> problemsOf(engine::World& world, const Shape& shape,
                                    const std::string& what) {
    const engine::UiFrame frame = engine::buildUiFrame(world, {shape.width, shape.height});
    std::vector<Item> items;
    std::vector<std::string> out;
    for (const engine::UiNode& n : frame.nodes) {
        if (n.kind != engine::UiNode::Kind::Widget || !n.object || !readOrPressed(*n.object))
            continue;
        engine::ScreenRect r = n.clipped ? n.rect.intersect(n.clip) : n.rect;
        if (r.w <= kTolerancePx || r.h <= kTolerancePx) continue; // scrolled out of its view
        // A rotated widget's box is not what the player sees; only straight ones are judged.
        if (std::abs(n.rotationDegrees) > 0.5f) continue;
        // Wholly off the screen is parked (a panel slid out of view), not seen at all.
        if (r.x >= shape.width || r.y >= shape.height || r.x + r.w <= 0 || r.y + r.h <= 0) continue;
        if (r.x < -kTolerancePx || r.y < -kTolerancePx || r.x + r.w > shape.width + kTolerancePx ||
            r.y + r.h > shape.height + kTolerancePx)
            out.push_back(what + " " + shape.name + ": " + n.object->path() + " leaves the screen");
        items.push_back({std::size_t(&n - frame.nodes.data()), n.object, ownerOf(*n.object), r});
    }
    // A widget under a dialog's backdrop (or a full-screen ad) is out of play: drawn
    // over and unpressable. Only what is on top is judged.
    std::erase_if(items, [&](const Item& item) {
        for (std::size_t j = item.order + 1; j < frame.nodes.size(); ++j) {
            const engine::UiNode& n = frame.nodes[j];
            if (n.kind != engine::UiNode::Kind::Widget || !n.object ||
                within(*item.object, *n.object))
                continue;
            const auto* image = n.object->getComponent<engine::Image>();
            if (!image || !image->isActiveAndEnabled() || !image->raycastTarget) continue;
            const engine::ScreenRect o = n.rect.intersect(item.rect);
            if (o.w >= item.rect.w - 0.5f && o.h >= item.rect.h - 0.5f) return true;
        }
        return false;
    });
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            // A button's own label and icons sit on it by design.
            if (a.owner == b.owner || within(*a.object, *b.object) || within(*b.object, *a.object))
                continue;
            if (within(*a.object, *b.owner) || within(*b.object, *a.owner)) continue;
            // A full-screen ad's close button sits on its picture, as ads' do everywhere.
            if (a.object->path().rfind("AdOverlay/Panel/", 0) == 0 &&
                b.object->path().rfind("AdOverlay/Panel/", 0) == 0)
                continue;
            const engine::ScreenRect o = a.rect.intersect(b.rect);
            if (o.w > kTolerancePx && o.h > kTolerancePx)
                out.push_back(what + " " + shape.name + ": " + a.object->path() + " and " +
                              b.object->path() + " overlap");
        }
    return out;
}

/// The dialogs a scene can open: inactive children of its canvases that cover the whole
/// screen with a backdrop that takes the pointer (so what is under them is out of play).
std::vector<engine::GameObject*> dialogsOf(engine::World& world, engine::Vec2 screen) {
    std::vector<engine::GameObject*> out;
    for (engine::Canvas* c : world.findObjectsOfType<engine::Canvas>(true))
        for (engine::Transform* child : c->gameObject()->transform().children()) {
            engine::GameObject& panel = child->gameObject();
            const auto* backdrop = panel.getComponent<engine::Image>();
            if (panel.activeSelf() || !backdrop || !backdrop->raycastTarget) continue;
            panel.setActive(true);
            engine::ScreenRect r;
            const bool whole = engine::screenRectOf(panel, screen, r) && r.x <= 0 && r.y <= 0 &&
                               r.x + r.w >= screen.x && r.y + r.h >= screen.y;
            panel.setActive(false);
            if (whole) out.push_back(&panel);
        }
    return out;
}

TEST(ScreenLayout, EveryScreenFitsEveryWindowShape) {
    std::vector<std::string> problems;
    for (const char* scene : {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"}) {
        ShippedWorld w;
        ASSERT_EQ(w.world->scenes().loadSceneNow(scene), "") << scene;
        // Past the level's set-up (its truck placed, its objective card up).
        for (int i = 0; i < 30; ++i)
            w.world->frame(1.0f / 60);
        for (const Shape& shape : kShapes) {
            const auto found = problemsOf(*w.world, shape, scene);
            problems.insert(problems.end(), found.begin(), found.end());
        }
        for (engine::GameObject* panel : dialogsOf(*w.world, {1280, 720})) {
            panel->setActive(true);
            for (const Shape& shape : kShapes) {
                const auto found =
                    problemsOf(*w.world, shape, std::string(scene) + " with " + panel->name());
                problems.insert(problems.end(), found.begin(), found.end());
            }
            panel->setActive(false);
        }
    }
    std::set<std::string> unique(problems.begin(), problems.end());
    for (const auto& p : unique)
        ADD_FAILURE() << p;
}

} // namespace
