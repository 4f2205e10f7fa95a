/*
 * Routes presses to widgets. Going down, a pointer is tested against a fresh layout from the top
 * node, and whatever takes the press is recorded under the pointer's id. Moves and the release
 * then follow that record, not what lies under the pointer by then, except that a long enough move
 * can hand the press to an ancestor. Each press ends by release, by cancelling, or at the end of a
 * frame in which its widget was hidden or destroyed.
 */
#include "platform/ui/ui_system.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

PointerHandler* handlerOf(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

Component* liveHandlerOn(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && handlerOf(c.get())) return c.get();
    return nullptr;
}

/// Whether a node stops the pointer: a handler, or a graphic that blocks.
bool blocksPointer(const GameObject& o) {
    if (liveHandlerOn(o)) return true;
    if (const auto* img = o.getComponent<Image>();
        img && img->isActiveAndEnabled() && img->raycastTarget)
        return true;
    if (const auto* t = o.getComponent<Text>(); t && t->isActiveAndEnabled() && t->raycastTarget)
        return true;
    return false;
}

} // namespace

PointerEvent UiSystem::eventFor(const Press& p, Component* handler, Vec2 pos) const {
    PointerEvent e;
    e.position = pos;
    e.pressPosition = p.pressPosition;
    e.delta = pos - p.lastPosition;
    // Looked up anew for each event, so the rectangle follows a widget that moves while it is
    // held.
    if (handler) screenRectOf(*handler->gameObject(), screen_, e.rect, &e.scale);
    return e;
}

// The node in the result points into `frame`, so it is valid only until that frame is rebuilt or
// destroyed.
UiSystem::Hit UiSystem::hitAt(const UiFrame& frame, Vec2 pos) {
    Hit hit;
    for (auto it = frame.nodes.rbegin(); it != frame.nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (n.clipped && !n.clip.contains(pos)) continue;
        if (!n.rect.contains(pos)) continue;
        if (n.kind == UiNode::Kind::DropdownItem || n.kind == UiNode::Kind::DropdownBlocker) {
            hit.node = &n;
            return hit;
        }
        if (!blocksPointer(*n.object)) continue;
        hit.node = &n;
        // The press goes to the nearest handler up the hierarchy (a lock icon on a
        // button presses the button); drags go to the nearest ancestor that pages.
        for (Transform* t = &n.object->transform(); t; t = t->parent()) {
            // The first live handler takes the press. Only ones further up can become the drag
            // parent, so a handler is never its own.
            Component* h = liveHandlerOn(t->gameObject());
            if (!h) continue;
            if (!hit.handler)
                hit.handler = h;
            else if (!hit.dragParent && handlerOf(h)->takesChildDrags())
                hit.dragParent = h;
        }
        // Stops at the first blocking node even if no handler was found; nothing beneath it is
        // tried.
        return hit;
    }
    return hit;
}

Component* UiSystem::handlerAt(Vec2 pos) const {
    const UiFrame& frame = buildFrame();
    const Hit hit = hitAt(frame, pos);
    // An open dropdown's rows and blocker have no handler to report.
    if (!hit.node || hit.node->kind != UiNode::Kind::Widget) return nullptr;
    return hit.handler;
}

void UiSystem::pointerDown(float x, float y, int pointerId) {
    // An id that is still down has its old press released here first, so one id never holds two.
    if (presses_.count(pointerId)) pointerUp(x, y, pointerId);
    if (pointerId != kKeyboardPointer) ++pointerPresses_;
    const Vec2 pos{x, y};
    // Copied because the widget calls below may build another frame, while the hit points into
    // this one.
    const UiFrame frame = buildFrame();
    Press press;
    press.pressPosition = press.lastPosition = pos;
    const Hit hit = hitAt(frame, pos);
    // No record is kept, so later moves and the release of this pointer do nothing.
    if (!hit.node) return;
    const UiNode& n = *hit.node;
    if (n.kind == UiNode::Kind::DropdownItem || n.kind == UiNode::Kind::DropdownBlocker) {
        auto* d = const_cast<Dropdown*>(n.dropdown);
        press.dropdown = Ref<Component>(static_cast<Component*>(d));
        press.option = n.option;
        // A press beside an open list closes it and goes no further, as on a phone.
        if (n.kind == UiNode::Kind::DropdownBlocker) d->hide();
        presses_[pointerId] = press;
        return;
    }
    press.dragParent = Ref<Component>(hit.dragParent);
    if (hit.handler && handlerOf(hit.handler)->acceptsPointer()) {
        press.handler = Ref<Component>(hit.handler);
        handlerOf(hit.handler)->onPointerDown(eventFor(press, hit.handler, pos));
    } else {
        // Tells frameEnd that the missing handler is intended, not a destroyed widget.
        press.swallowed = true;
    }
    presses_[pointerId] = press;
}

void UiSystem::pointerMove(float x, float y, int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press& p = it->second;
    const Vec2 pos{x, y};
    Component* handler = p.handler.get();
    PointerHandler* h = handlerOf(handler);
    // A handler that drags keeps the press however far it moves.
    if (h && h->handlesDrag()) {
        h->onPointerDrag(eventFor(p, handler, pos));
    } else if (Component* parent = p.dragParent.get()) {
        ScreenRect r;
        float scale = 1;
        screenRectOf(*parent->gameObject(), screen_, r, &scale);
        // The threshold is in reference pixels: at scale 1.5 the pointer must move more than 18
        // screen pixels.
        if (glm::length(pos - p.pressPosition) > kDragThresholdPx * scale &&
            handlerOf(parent)->acceptsPointer()) {
            // Cancelled first, so the old handler gets no release later.
            if (h) h->onPointerCancel();
            p.handler = p.dragParent;
            p.dragParent.reset();
            p.swallowed = false;
            PointerHandler* ph = handlerOf(parent);
            // Replays the press for the new handler from where it began, so no movement is lost:
            // down at 100 and now at 115 gives a first drag of 15.
            Press start = p;
            start.lastPosition = p.pressPosition;
            ph->onPointerDown(eventFor(start, parent, p.pressPosition));
            ph->onPointerDrag(eventFor(start, parent, pos));
        }
    }
    p.lastPosition = pos;
}

void UiSystem::pointerUp(float x, float y, int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // Copied and erased before any widget is called, so a callback finds this press already over.
    Press p = it->second;
    presses_.erase(it);
    const Vec2 pos{x, y};
    if (auto* d = dynamic_cast<Dropdown*>(p.dropdown.get())) {
        // A press on the blocker carries option -1 and ends here.
        if (p.option < 0 || !d->isOpen()) return;
        // Choose only when released over the row it went down on.
        const UiFrame frame = buildFrame(); // choose() calls into the game
        for (const UiNode& n : frame.nodes)
            if (n.kind == UiNode::Kind::DropdownItem && n.dropdown == d && n.option == p.option &&
                n.rect.contains(pos))
                d->choose(p.option);
        return;
    }
    Component* handler = p.handler.get();
    PointerHandler* h = handlerOf(handler);
    if (!h) return;
    PointerEvent e = eventFor(p, handler, pos);
    h->onPointerUp(e, e.rect.contains(pos));
}

void UiSystem::cancelAll() {
    // Emptied before the calls, so handlers see no press in progress.
    auto presses = std::move(presses_);
    presses_.clear();
    for (auto& [id, p] : presses)
        if (PointerHandler* h = handlerOf(p.handler.get())) h->onPointerCancel();
}

void UiSystem::frameEnd() {
    // A widget hidden or destroyed under a finger lets go of the press.
    for (auto it = presses_.begin(); it != presses_.end();) {
        Component* h = it->second.handler.get();
        // Nothing is left to hold the press: no handler, no list, and it was not swallowed.
        bool gone =
            !it->second.handler.get() && !it->second.swallowed && !it->second.dropdown.get();
        if (h && !h->isActiveAndEnabled()) {
            handlerOf(h)->onPointerCancel();
            gone = true;
        }
        it = gone ? presses_.erase(it) : std::next(it);
    }
}

UiSystem& uiSystem(World& world) {
    if (auto* s = world.system<UiSystem>()) return *s;
    return world.addSystem<UiSystem>(world);
}

} // namespace engine
