#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

/// The widgets the focus can rest on: pressed by a click (buttons, dropdowns) or moved by
/// Left/Right (sliders). Hold buttons and the wheel are driving controls, not menus.
bool focusable(const Component* c) {
    const auto* s = dynamic_cast<const Selectable*>(c);
    if (!s || !s->isInteractable()) return false;
    return dynamic_cast<const Button*>(c) || dynamic_cast<const Dropdown*>(c) ||
           dynamic_cast<const Slider*>(c);
}

/// Reading order: rows from the top, left to right within a row.
bool readsBefore(const ScreenRect& a, const ScreenRect& b) {
    const float rowTolerance = std::min(a.h, b.h) * 0.5f;
    if (std::fabs(a.center().y - b.center().y) > rowTolerance) return a.center().y < b.center().y;
    return a.center().x < b.center().x;
}

} // namespace

void UiFocus::collect(std::vector<Candidate>& out) const {
    out.clear();
    const UiSystem& ui = uiSystem(world_);
    const UiFrame frame = ui.buildFrame(); // handlerAt rebuilds the shared one
    for (const UiNode& n : frame.nodes) {
        if (n.kind != UiNode::Kind::Widget || !n.object || n.rect.w <= 0 || n.rect.h <= 0) continue;
        // On screen, and the widget a click at its centre would reach: not covered by a
        // dialog, not scrolled out of its pager.
        const Vec2 c = n.rect.center();
        if (c.x < 0 || c.y < 0 || c.x >= frame.screen.x || c.y >= frame.screen.y) continue;
        Component* h = ui.handlerAt(c);
        if (!h || h->gameObject() != n.object || !focusable(h)) continue;
        if (std::any_of(out.begin(), out.end(),
                        [&](const Candidate& o) { return o.object == n.object; }))
            continue;
        out.push_back({n.object, n.rect});
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        return readsBefore(a.rect, b.rect);
    });
}

void UiFocus::move(Move how) {
    std::vector<Candidate> all;
    collect(all);
    ringShown_ = true;
    if (all.empty()) {
        focused_ = nullptr;
        return;
    }
    auto current = std::find_if(all.begin(), all.end(),
                                [&](const Candidate& c) { return c.object == focused_.get(); });
    // The first key only shows where the focus is: on the widget nearest the middle of
    // the screen, where a screen puts its main button (Play, Go, Resume), not on a corner
    // button such as Quit.
    if (current == all.end()) {
        const Vec2 middle = uiSystem(world_).screenSize() * 0.5f;
        auto nearest =
            std::min_element(all.begin(), all.end(), [&](const Candidate& a, const Candidate& b) {
                return glm::length(a.rect.center() - middle) <
                       glm::length(b.rect.center() - middle);
            });
        focused_ = Ref<GameObject>(nearest->object);
        return;
    }
    if (how == Move::Next || how == Move::Previous) {
        const auto i = std::size_t(current - all.begin());
        const std::size_t n = all.size();
        focused_ = Ref<GameObject>(all[how == Move::Next ? (i + 1) % n : (i + n - 1) % n].object);
        return;
    }
    if ((how == Move::Left || how == Move::Right) && adjustSlider(how == Move::Right)) return;
    // The nearest widget whose centre lies that way, distance along the move counting
    // less than distance across it, so a row's neighbour beats a nearer one a row off.
    const Vec2 from = current->rect.center();
    const Vec2 dir = how == Move::Up     ? Vec2{0, -1}
                     : how == Move::Down ? Vec2{0, 1}
                     : how == Move::Left ? Vec2{-1, 0}
                                         : Vec2{1, 0};
    float best = std::numeric_limits<float>::max();
    GameObject* chosen = nullptr;
    for (const Candidate& c : all) {
        if (c.object == current->object) continue;
        const Vec2 d = c.rect.center() - from;
        const float along = d.x * dir.x + d.y * dir.y;
        if (along <= 1.0f) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across;
        if (score < best) best = score, chosen = c.object;
    }
    if (chosen) focused_ = Ref<GameObject>(chosen);
}

bool UiFocus::adjustSlider(bool up) {
    GameObject* o = focused_.get();
    auto* slider = o ? o->getComponent<Slider>() : nullptr;
    if (!slider || !slider->isInteractable()) return false;
    const float step = (slider->maxValue - slider->minValue) / 10.0f;
    slider->setValue(slider->value() + (up ? step : -step));
    return true;
}

void UiFocus::press() {
    GameObject* o = focused_.get();
    if (!o) {
        move(Move::Next);
        return;
    }
    ScreenRect r;
    UiSystem& ui = uiSystem(world_);
    if (!screenRectOf(*o, ui.screenSize(), r)) return;
    // Exactly what a click at its centre does: the same handler, the same sounds.
    const Vec2 c = r.center();
    ui.pointerDown(c.x, c.y, UiSystem::kKeyboardPointer);
    ui.pointerUp(c.x, c.y, UiSystem::kKeyboardPointer);
}

bool UiFocus::ringVisible(ScreenRect& rect) const {
    GameObject* o = focused_.get();
    if (!ringShown_ || !o || !o->activeInHierarchy()) return false;
    return screenRectOf(*o, uiSystem(world_).screenSize(), rect);
}

void UiFocus::tell(GameObject* before) {
    GameObject* now = focused_.get();
    if (now && now != before) world_.log().info("menu focus: " + now->name());
}

void UiFocus::frameEnd() {
    const int presses = uiSystem(world_).pointerPresses();
    if (presses != pointerPressesSeen_) {
        pointerPressesSeen_ = presses;
        ringShown_ = false; // the player took the mouse
    }
    if (suspended && suspended()) {
        focused_ = nullptr;
        ringShown_ = false;
        return;
    }
    // A focused widget that went away (its panel closed) gives the focus up; the next key
    // finds the first one of whatever is on screen now.
    if (GameObject* o = focused_.get(); o && !o->activeInHierarchy()) focused_ = nullptr;
    const Input& in = world_.input();
    GameObject* before = focused_.get();
    if (in.keyDown("ui_press"))
        press();
    else if (in.keyDown("ui_next"))
        move(Move::Next);
    else if (in.keyDown("ui_previous"))
        move(Move::Previous);
    else if (in.keyDown("ui_up"))
        move(Move::Up);
    else if (in.keyDown("ui_down"))
        move(Move::Down);
    else if (in.keyDown("ui_left"))
        move(Move::Left);
    else if (in.keyDown("ui_right"))
        move(Move::Right);
    tell(before);
}

UiFocus& uiFocus(World& world) {
    if (auto* f = world.system<UiFocus>()) return *f;
    return world.addSystem<UiFocus>(world);
}

} // namespace engine
