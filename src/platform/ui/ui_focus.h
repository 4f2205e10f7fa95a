// Menus without a mouse: the arrow keys, Tab and a gamepad's d-pad move a focus between
// the widgets a player could press right now (those a click at their centre would reach,
// so a dialog's buttons and not the ones it covers); Enter or the gamepad's A presses the
// focused one exactly as a click would; Left/Right move a focused slider. The back key is
// not handled here: the screens keep their own behaviour for it.
//
// Input keys read (written by the desktop's input router, or by a script):
//   "ui_up" "ui_down" "ui_left" "ui_right"   move to the nearest widget that way
//   "ui_next" "ui_previous"                  the next one in reading order, wrapping
//   "ui_press"                               press the focused widget
// The focus ring shows from the first of these keys until the next mouse or finger press.
#pragma once

#include <functional>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/ui_layout.h"

namespace engine {

class GameObject;

class UiFocus : public System {
  public:
    explicit UiFocus(World& world) : world_(world) {}

    void frameEnd() override;

    /// While true, nothing is focused and the keys are left alone (the game drives with
    /// the arrows during a level).
    std::function<bool()> suspended;

    /// The focused widget's object, or null.
    GameObject* focused() const { return focused_.get(); }
    /// Whether the ring should be drawn, and where (screen pixels).
    bool ringVisible(ScreenRect& rect) const;

    enum class Move { Up, Down, Left, Right, Next, Previous };
    void move(Move how);
    /// Presses the focused widget as a click at its centre would.
    void press();

  private:
    struct Candidate {
        GameObject* object;
        ScreenRect rect;
    };
    void collect(std::vector<Candidate>& out) const;
    bool adjustSlider(bool up);
    /// Logs "menu focus: NAME" when the focus moved (scripts read it).
    void tell(GameObject* before);

    World& world_;
    Ref<GameObject> focused_;
    bool ringShown_ = false;
    int pointerPressesSeen_ = 0;
};

/// The world's menu focus, added on first use.
UiFocus& uiFocus(World& world);

} // namespace engine
