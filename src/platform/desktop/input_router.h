// Turns SDL events into the game's input: keys and gamepads into the named axes and
// keys of engine::Input, mouse and touch into the UI's pointer presses.
//
//   keyboard   Up/W throttle, Down/S brake, Left/A and Right/D steer, Space handbrake,
//              Left Shift boost (all but the arrows as the player bound them), Escape the back key
//              ("escape"), Q/E the indicators, comma/period lean (tilt mode), C the view
//              ("view"), H the horn ("horn"), L the headlights, X/Page Up and Z/Page Down
//              manual gears ("shiftup", "shiftdown"), P pause ("pause"), R restart
//              ("restart"), U upright ("r"), F11 fullscreen; the armoured run: F fire
//              (held, axis and key "fire"), G a grenade ("grenade"), B a health box
//              ("repair"); menus: arrows ("ui_up" ...), Tab/Shift+Tab ("ui_next",
//              "ui_previous"), Enter ("ui_press")
//   gamepad    right trigger throttle, left trigger brake, left stick steer,
//              A handbrake and menu press, X boost, B or Back the back key, Start pause,
//              Y the view, right and left shoulder manual gears, d-pad menu moves (in a
//              level up a grenade, down a health box), right stick press fire
//   mouse      pointer 0 of the UI; finger n is pointer n + 1
//
// Axes are written only when a source changes, so the on-screen controls and scripts
// that write the same axes are not overwritten every frame. Presses go to the UI alone:
// a click the UI did not take never drives the truck.
#pragma once

#include <map>
#include <set>
#include <string>

#include <SDL.h>

#include "platform/core/math.h"

namespace engine {

class Input;
class KeyBindings;
class UiSystem;

class InputRouter {
  public:
    enum class Action { None, Quit, ToggleFullscreen, FocusGained, FocusLost, Resized };

    /// `ui` may be null (no widgets: pointer events are dropped).
    InputRouter(Input& input, UiSystem* ui) : input_(input), ui_(ui) {}
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    /// Handles one event; the action tells the window loop what else to do.
    Action handle(const SDL_Event& event);

    /// Drawable pixels per window coordinate (2 on a high-DPI screen); mouse positions
    /// are scaled by it so they meet the UI layout, which works in drawable pixels.
    void setPointerScale(Vec2 scale) { pointerScale_ = scale; }
    /// The drawable size, used for touch positions (SDL gives them as 0..1).
    void setDrawableSize(Vec2 size) { drawable_ = size; }

    /// Lets go of everything held: keys, gamepad, presses (the window lost focus, so
    /// their release events will never come).
    void releaseAll();

    int openGamepads() const { return int(gamepads_.size()); }

    /// The player's driving keys (the settings); without them W/S/A/D, Space and Left
    /// Shift drive.
    void setBindings(KeyBindings* bindings) { bindings_ = bindings; }

  private:
    void onKey(SDL_Keycode key, bool down);
    void updateAction(const std::string& action);
    void setFire(bool down);
    bool actionHeld(const std::string& action) const;
    static std::string defaultActionFor(const std::string& keyName);
    void onGamepadAxis(SDL_GameControllerAxis axis, Sint16 value);
    void onGamepadButton(SDL_GameControllerButton button, bool down);
    int pointerIdForFinger(SDL_FingerID finger, bool create);
    Vec2 fingerPosition(float x, float y) const { return {x * drawable_.x, y * drawable_.y}; }

    Input& input_;
    UiSystem* ui_;
    Vec2 pointerScale_{1, 1};
    Vec2 drawable_{1280, 720};
    std::map<SDL_Keycode, std::string> heldActions_; // driving keys held, and their action
    KeyBindings* bindings_ = nullptr;
    std::map<SDL_JoystickID, SDL_GameController*> gamepads_;
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
};

/// A stick or trigger reading scaled to 0..1 (or -1..1) with the resting dead zone removed.
float gamepadAxisValue(Sint16 raw, bool trigger);

} // namespace engine
