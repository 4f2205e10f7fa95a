// The world's UI service: the current screen size, the frame layout and the pointer
// router that presses widgets top-most first.
//
// Desktop: call setScreenSize() when the window changes, buildFrame() to draw, and the
// pointer functions from mouse/touch events (window pixels, origin top-left; mouse is
// pointer 0, finger n is pointer n + 1). Headless: the screen stays at 1280x720 unless
// set; a script may press by pointer too, but usually clicks Button::click() by path.
//
// Pressing: the top-most node under the pointer (later siblings and higher canvases on
// top; an open dropdown's list above everything) decides. Its object, or the nearest
// ancestor, with a PointerHandler takes the press; a handler that does not accept
// pointers (not interactable) swallows it. Images with raycastTarget block presses to
// what lies under them even without a handler. A press that moves more than
// kDragThresholdPx (reference pixels) on a handler that does not drag is handed to the
// nearest ancestor that takes child drags (a button on a pager page becomes a page drag).
#pragma once

#include <functional>
#include <map>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/pointer.h"
#include "platform/ui/ui_layout.h"

namespace engine {

class Button;
class Component;
class Dropdown;

class UiSystem : public System {
  public:
    static constexpr float kDragThresholdPx = 12;

    explicit UiSystem(World& world) : world_(world) {}

    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }

    /// This frame's layout. The frame is rebuilt in place by the next call, so a caller
    /// that calls into widgets while walking it takes a copy.
    const UiFrame& buildFrame() const {
        buildUiFrame(world_, screen_, frame_, scratch_);
        return frame_;
    }

    /// The pointer id of presses made by the keyboard or a gamepad (menu navigation).
    static constexpr int kKeyboardPointer = 1000;

    void pointerDown(float x, float y, int pointerId = 0);
    void pointerMove(float x, float y, int pointerId = 0);
    void pointerUp(float x, float y, int pointerId = 0);
    /// Ends every press without firing (window lost focus).
    void cancelAll();
    /// The handler a press at `pos` would reach, or null (nothing there, or covered by a
    /// widget that blocks the pointer). No widget is told anything.
    Component* handlerAt(Vec2 pos) const;
    /// Presses begun by a mouse or finger so far (not by the keyboard).
    int pointerPresses() const { return pointerPresses_; }
    /// Presses in progress.
    int activePresses() const { return static_cast<int>(presses_.size()); }

    void frameEnd() override;

    /// Called before the bound operations of every click in this world (the game plays
    /// its click sound); each world has its own.
    std::function<void(Button&)> onAnyClick;

  private:
    struct Press {
        Ref<Component> handler; // the component implementing PointerHandler
        Ref<Component> dragParent;
        Ref<Component> dropdown; // a press on an open dropdown's list or blocker
        int option = -1;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        bool swallowed = false;
    };
    PointerEvent eventFor(const Press& p, Component* handler, Vec2 pos) const;
    struct Hit {
        const UiNode* node = nullptr; // the topmost node that takes the press
        Component* handler = nullptr;
        Component* dragParent = nullptr;
    };
    static Hit hitAt(const UiFrame& frame, Vec2 pos);

    World& world_;
    Vec2 screen_{1280, 720};
    std::map<int, Press> presses_;
    int pointerPresses_ = 0;
    mutable UiFrame frame_;
    mutable UiBuildScratch scratch_;
};

/// The world's UI service, added on first use.
UiSystem& uiSystem(World& world);

} // namespace engine
