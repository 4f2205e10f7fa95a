#include "platform/desktop/input_router.h"

#include <algorithm>
#include <cmath>

#include "platform/core/input.h"
#include "platform/services/key_bindings.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {

// Sticks rarely rest at exactly zero; triggers do, but worn ones creep.
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.05f;

} // namespace

float gamepadAxisValue(Sint16 raw, bool trigger) {
    const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    const float dead = trigger ? kTriggerDeadZone : kStickDeadZone;
    const float mag = std::fabs(v);
    if (mag <= dead) return 0.0f;
    const float scaled = (mag - dead) / (1.0f - dead);
    return std::copysign(std::min(scaled, 1.0f), v);
}

InputRouter::~InputRouter() {
    for (auto& [id, pad] : gamepads_)
        SDL_GameControllerClose(pad);
}

InputRouter::Action InputRouter::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return Action::Quit;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return Action::Quit;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Action::FocusGained;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            releaseAll();
            return Action::FocusLost;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return Action::Resized;
        default:
            return Action::None;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (e.key.repeat) return Action::None;
        if (down && e.key.keysym.sym == SDLK_F11) return Action::ToggleFullscreen;
        onKey(e.key.keysym.sym, down);
        return Action::None;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (gamepads_.count(id))
                SDL_GameControllerClose(pad);
            else
                gamepads_[id] = pad;
        }
        return Action::None;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = gamepads_.find(e.cdevice.which);
        if (it != gamepads_.end()) {
            SDL_GameControllerClose(it->second);
            gamepads_.erase(it);
            // A pad pulled out mid-turn must not leave the truck steering.
            for (const char* axis : {"throttle", "brake", "steer"})
                input_.setAxis(axis, 0);
        }
        return Action::None;
    }
    case SDL_CONTROLLERAXISMOTION:
        onGamepadAxis(SDL_GameControllerAxis(e.caxis.axis), e.caxis.value);
        return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        onGamepadButton(SDL_GameControllerButton(e.cbutton.button),
                        e.type == SDL_CONTROLLERBUTTONDOWN);
        return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL repeats each touch as a mouse event; the finger events already carry it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !ui_)
            return Action::None;
        const float x = e.button.x * pointerScale_.x, y = e.button.y * pointerScale_.y;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            ui_->pointerDown(x, y, 0);
        } else if (mouseDown_) {
            mouseDown_ = false;
            ui_->pointerUp(x, y, 0);
        }
        return Action::None;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_ && ui_)
            ui_->pointerMove(e.motion.x * pointerScale_.x, e.motion.y * pointerScale_.y, 0);
        return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (!ui_) return Action::None;
        const Vec2 p = fingerPosition(e.tfinger.x, e.tfinger.y);
        const int id = pointerIdForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) return Action::None;
        if (e.type == SDL_FINGERDOWN)
            ui_->pointerDown(p.x, p.y, id);
        else if (e.type == SDL_FINGERMOTION)
            ui_->pointerMove(p.x, p.y, id);
        else {
            ui_->pointerUp(p.x, p.y, id);
            fingers_.erase(e.tfinger.fingerId);
        }
        return Action::None;
    }
    default:
        return Action::None;
    }
}

int InputRouter::pointerIdForFinger(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id, so ids stay small however many touches came before.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

namespace {
// Keys of the cab's own controls, passed on by name: the view, manual gears.
const char* drivingKeyName(SDL_Keycode key) {
    switch (key) {
    case SDLK_c:
        return "view";
    case SDLK_h:
        return "horn";
    case SDLK_l:
        return "l"; // the headlights
    case SDLK_COMMA:
        return "comma"; // no tilt sensor here: the tilt controls lean on these two
    case SDLK_PERIOD:
        return "period";
    case SDLK_x:
    case SDLK_PAGEUP:
        return "shiftup";
    case SDLK_z:
    case SDLK_PAGEDOWN:
        return "shiftdown";
    default:
        return nullptr;
    }
}
} // namespace

void InputRouter::onKey(SDL_Keycode key, bool down) {
    const std::string name = SDL_GetKeyName(key);
    // The settings are waiting for a key to bind: it goes there and nowhere else.
    if (down && bindings_ && bindings_->offerKey(name)) return;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        input_.setKey("escape", down);
        return;
    }
    // Menu navigation; the arrows drive as well (below), the menus ignore them in a level.
    switch (key) {
    case SDLK_UP:
        input_.setKey("ui_up", down);
        break;
    case SDLK_DOWN:
        input_.setKey("ui_down", down);
        break;
    case SDLK_LEFT:
        input_.setKey("ui_left", down);
        break;
    case SDLK_RIGHT:
        input_.setKey("ui_right", down);
        break;
    case SDLK_TAB:
        input_.setKey((SDL_GetModState() & KMOD_SHIFT) ? "ui_previous" : "ui_next", down);
        return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        input_.setKey("ui_press", down);
        return;
    case SDLK_p:
        input_.setKey("pause", down);
        return;
    case SDLK_u:
        input_.setKey("r", down); // puts a stuck truck back on its wheels
        return;
    case SDLK_f:
        setFire(down);
        return;
    case SDLK_g:
        input_.setKey("grenade", down);
        return;
    case SDLK_b:
        input_.setKey("repair", down); // uses a health box
        return;
    default:
        break;
    }
    if (key == SDLK_r) {
        input_.setKey("restart", down); // restarts a running level
        return;
    }
    if (const char* name = drivingKeyName(key)) {
        input_.setKey(name, down);
        return;
    }
    if (key == SDLK_q || key == SDLK_e) {
        input_.setKey(key == SDLK_q ? "q" : "e", down); // the indicators
        return;
    }
    // The arrows always drive; the other driving keys are the player's choice.
    std::string action = key == SDLK_UP      ? "throttle"
                         : key == SDLK_DOWN  ? "brake"
                         : key == SDLK_LEFT  ? "left"
                         : key == SDLK_RIGHT ? "right"
                         : bindings_         ? bindings_->actionFor(name)
                                             : defaultActionFor(name);
    // Both shift keys boost while the boost is on Shift, as they always have.
    if (action.empty() && key == SDLK_RSHIFT &&
        (bindings_ ? bindings_->keyFor("boost") : KeyBindings::defaultKey("boost")) == "Left Shift")
        action = "boost";
    if (down) {
        if (action.empty()) return;
        heldActions_[key] = action;
    } else {
        // Released as what it was pressed as, even if the binding changed meanwhile.
        auto it = heldActions_.find(key);
        if (it == heldActions_.end()) return;
        action = it->second;
        heldActions_.erase(it);
    }
    updateAction(action);
}

void InputRouter::setFire(bool down) {
    // Held like the on-screen FIRE button, which writes the same axis.
    input_.setAxis("fire", down ? 1.0f : 0.0f);
    input_.setKey("fire", down);
}

std::string InputRouter::defaultActionFor(const std::string& keyName) {
    for (const char* action : KeyBindings::kActions)
        if (KeyBindings::defaultKey(action) == keyName) return action;
    return {};
}

bool InputRouter::actionHeld(const std::string& action) const {
    return std::any_of(heldActions_.begin(), heldActions_.end(),
                       [&](const auto& held) { return held.second == action; });
}

void InputRouter::updateAction(const std::string& action) {
    // Only the axis this key belongs to: the others may be held by the on-screen controls.
    if (action == "throttle" || action == "brake") {
        input_.setAxis(action, actionHeld(action) ? 1.0f : 0.0f);
    } else if (action == "left" || action == "right") {
        input_.setAxis("steer",
                       (actionHeld("right") ? 1.0f : 0.0f) - (actionHeld("left") ? 1.0f : 0.0f));
    } else if (action == "handbrake" || action == "boost") {
        const bool held = actionHeld(action);
        input_.setAxis(action, held ? 1.0f : 0.0f);
        input_.setKey(action, held);
    }
}

void InputRouter::onGamepadAxis(SDL_GameControllerAxis axis, Sint16 value) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        input_.setAxis("throttle", gamepadAxisValue(value, true));
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        input_.setAxis("brake", gamepadAxisValue(value, true));
        break;
    case SDL_CONTROLLER_AXIS_LEFTX:
        input_.setAxis("steer", gamepadAxisValue(value, false));
        break;
    default:
        break;
    }
}

void InputRouter::onGamepadButton(SDL_GameControllerButton button, bool down) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        input_.setAxis("handbrake", down ? 1.0f : 0.0f);
        input_.setKey("handbrake", down);
        input_.setKey("ui_press", down);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        input_.setKey("pause", down);
        break;
    // The d-pad moves the menu focus, which is off while a level runs: then up throws a
    // grenade and down uses a health box on the armoured run.
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        input_.setKey("ui_up", down);
        input_.setKey("grenade", down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        input_.setKey("ui_down", down);
        input_.setKey("repair", down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        input_.setKey("ui_left", down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        input_.setKey("ui_right", down);
        break;
    case SDL_CONTROLLER_BUTTON_X:
        input_.setAxis("boost", down ? 1.0f : 0.0f);
        input_.setKey("boost", down);
        break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
        input_.setKey("escape", down);
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        input_.setKey("view", down);
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        input_.setKey("shiftup", down);
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        input_.setKey("shiftdown", down);
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        setFire(down);
        break;
    default:
        break;
    }
}

void InputRouter::releaseAll() {
    heldActions_.clear();
    // The UI's presses are cancelled below too, so nothing can still be holding these.
    for (const char* axis : {"throttle", "brake", "steer", "handbrake", "boost", "fire"})
        input_.setAxis(axis, 0);
    for (const char* key :
         {"escape",   "handbrake", "boost",   "q",         "e",        "r",       "restart",
          "pause",    "ui_up",     "ui_down", "ui_left",   "ui_right", "ui_next", "ui_previous",
          "ui_press", "view",      "shiftup", "shiftdown", "fire",     "grenade", "repair"})
        if (input_.key(key)) input_.setKey(key, false);
    if (ui_) ui_->cancelAll();
    mouseDown_ = false;
    fingers_.clear();
}

} // namespace engine
