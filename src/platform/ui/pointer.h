// What a pressable widget implements to receive pointer (mouse or finger) presses.
//
// Desktop: feed SDL mouse and touch events to UiSystem::pointerDown/Move/Up in window
// pixels (origin top-left); use pointer id 0 for the mouse and the finger id + 1 for
// touches. Nothing else.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_layout.h"

namespace engine {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0, 0};      // screen pixels, origin top-left
    Vec2 pressPosition{0, 0}; // where this press began
    Vec2 delta{0, 0};         // movement since the previous event of this press
    ScreenRect rect;          // the handler's own rectangle now
    float scale = 1;          // screen pixels per reference pixel
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// False: presses on it are swallowed (a non-interactable button still blocks what
    /// lies under it, as a player would expect).
    virtual bool acceptsPointer() const = 0;
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    /// `inside`: released over the handler's own rectangle.
    virtual void onPointerUp(const PointerEvent&, bool /*inside*/) {}
    /// The press was taken over by a dragging parent (a button inside a pager) or the
    /// widget went away.
    virtual void onPointerCancel() {}
    /// Keeps the press when the pointer moves (sliders, wheels, hold buttons); others give
    /// a moving press to the nearest dragging ancestor.
    virtual bool handlesDrag() const { return false; }
    /// Takes over presses of its descendants once they move (the level pager).
    virtual bool takesChildDrags() const { return false; }
};

} // namespace engine
