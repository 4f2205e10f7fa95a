// On-screen driving controls for the three mobile input modes. All of them write the
// core's engine::Input axes ("throttle", "brake", "steer" -1..1, "handbrake", "boost"),
// and only when their value changes, so the keyboard and a gamepad can drive as well.
//
//   buttons (mode 0):        HoldButton per control (left, right, gas, brake, ...)
//   tilt (mode 1):           TiltControl; no sensor on the desktop, so holding the
//                            "q" / "e" keys leans the phone left / right
//   steering wheel (mode 2): SteeringWheel dragged round with mouse or finger
//
// DrivingControlsSwitcher shows the control set of the current mode.
//
// Desktop: draw them as ordinary widgets (the wheel's rotation is in UiNode); send key
// names "q" and "e" to Input for tilt.
#pragma once

#include <functional>
#include <string>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace engine {

/// Holds an axis at `pressedValue` while pressed and returns it to `releasedValue` on
/// release (anywhere); also fires onDown / onUp (the nitro button).
class HoldButton : public Selectable {
    HR_TYPE(HoldButton, Selectable)

  public:
    static void reflect(TypeBuilder<HoldButton>& t) {
        t.field("axis", &HoldButton::axis)
            .field("pressedValue", &HoldButton::pressedValue)
            .field("releasedValue", &HoldButton::releasedValue)
            .field("onDown", &HoldButton::onDown)
            .field("onUp", &HoldButton::onUp);
        t.op("press", &HoldButton::press).op("release", &HoldButton::release);
    }

    /// The Input axis written; empty writes none (events only).
    std::string axis;
    float pressedValue = 1;
    float releasedValue = 0;
    EventList onDown;
    EventList onUp;

    bool held() const { return pressed_; }
    /// As a finger going down / lifting (scripts use these).
    void press();
    void release();

    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEvent&) override { press(); }
    void onPointerUp(const PointerEvent&, bool) override { release(); }
    void onPointerCancel() override { release(); }
    void onDisable() override { release(); }
    void describe(nlohmann::json& out) const override { out["held"] = pressed_; }
};

/// A wheel turned by dragging round its centre; its rotation gives "steer" and it springs
/// back to straight when let go.
class SteeringWheel : public Selectable {
    HR_TYPE(SteeringWheel, Selectable)

  public:
    static void reflect(TypeBuilder<SteeringWheel>& t) {
        t.field("axis", &SteeringWheel::axis)
            .field("maxAngleDegrees", &SteeringWheel::maxAngleDegrees)
            .field("returnDegreesPerSecond", &SteeringWheel::returnDegreesPerSecond);
    }

    std::string axis = "steer";
    /// Full lock either way; the axis is angle / maxAngleDegrees.
    float maxAngleDegrees = 180;
    /// Spring-back speed once released, on unscaled time (it works while paused too).
    float returnDegreesPerSecond = 540;

    /// Clockwise degrees, -max..max (positive steers right).
    float angle() const { return angle_; }
    float steer() const { return maxAngleDegrees > 0 ? angle_ / maxAngleDegrees : 0; }
    bool held() const { return pressed_; }
    /// Turns by `deltaDegrees` clockwise as a drag would (scripts).
    void turnBy(float deltaDegrees);

    void update() override;
    void onDisable() override;
    void describe(nlohmann::json& out) const override;

    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&, bool) override { pressed_ = false; }
    void onPointerCancel() override { pressed_ = false; }

  private:
    void apply();
    float angle_ = 0;
    float lastWritten_ = 0;
};

/// Tilt steering without a sensor: keys lean the virtual phone, which eases back level
/// when they are let go. A real sensor (or a test) can feed setTilt directly.
class TiltControl : public Behaviour {
    HR_TYPE(TiltControl, Behaviour)

  public:
    static void reflect(TypeBuilder<TiltControl>& t) {
        t.field("axis", &TiltControl::axis)
            .field("leftKey", &TiltControl::leftKey)
            .field("rightKey", &TiltControl::rightKey)
            .field("leanPerSecond", &TiltControl::leanPerSecond)
            .field("sensitivity", &TiltControl::sensitivity)
            .field("deadZone", &TiltControl::deadZone);
        t.op("setTilt", &TiltControl::setTilt);
    }

    std::string axis = "steer";
    std::string leftKey = "comma";
    std::string rightKey = "period";
    /// How fast a held key leans the phone (and how fast it eases back), full tilts/second.
    float leanPerSecond = 3;
    /// How far the phone must lean for full lock: 1 a full tilt, 2 half of it (0.5..3).
    float sensitivity = 1;
    /// The lean around level that steers nothing, as a share of a full tilt (0..0.5).
    float deadZone = 0.05f;

    float tilt() const { return tilt_; }
    /// A lean -1..1 as the steering it gives, after the dead zone and the sensitivity.
    float steeringFor(float lean) const;
    /// -1 (left) .. 1 (right); a sensor reading overrides the keys until they are pressed.
    void setTilt(float t);

    void update() override;
    void onDisable() override;
    void describe(nlohmann::json& out) const override { out["tilt"] = tilt_; }

  private:
    void write();
    float tilt_ = 0;
    float lastWritten_ = 0;
    bool keyDriven_ = false; // the keys leaned it, so it eases back when they let go
};

/// Shows the control set of the current mobile input mode and hides the other two.
class DrivingControlsSwitcher : public Behaviour {
    HR_TYPE(DrivingControlsSwitcher, Behaviour)

  public:
    static void reflect(TypeBuilder<DrivingControlsSwitcher>& t) {
        t.field("buttonControls", &DrivingControlsSwitcher::buttonControls)
            .field("tiltControls", &DrivingControlsSwitcher::tiltControls)
            .field("wheelControls", &DrivingControlsSwitcher::wheelControls)
            .field("mode", &DrivingControlsSwitcher::mode);
        t.op("setMode", &DrivingControlsSwitcher::setMode);
    }

    /// Mode 0, 1 and 2 (buttons, tilt, steering wheel), as the vehicle settings number them.
    Ref<GameObject> buttonControls;
    Ref<GameObject> tiltControls;
    Ref<GameObject> wheelControls;
    int mode = 0;
    /// When set, read each frame (the vehicle's global settings hold the mode).
    std::function<int()> modeSource;

    void setMode(int m);
    void start() override { apply(); }
    void update() override;

  private:
    void apply();
    int applied_ = -1;
};

} // namespace engine
