/*
 * Turns presses, drags and leaning keys into input axis values, and shows one control set by mode.
 * The wheel and the tilt each keep an angle or lean that pointer events, scripts or update()
 * change; a private writer then derives the steering and sends it only when it differs from their
 * own last write. Between changes another source can therefore hold the same axis.
 */
#include "platform/ui/driving_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

// ---- HoldButton ----

void HoldButton::press() {
    if (pressed_ || !isInteractable()) return;
    pressed_ = true;
    if (!axis.empty()) input().setAxis(axis, pressedValue);
    fireEvents(onDown, log());
}

void HoldButton::release() {
    // Cancel and disable also end here; without this test an untouched button would write its axis
    // and fire onUp.
    if (!pressed_) return;
    pressed_ = false;
    if (!axis.empty()) {
        // The release value goes out first so a held button's write lands after it: with -1 and 1
        // both held, releasing -1 writes 0, then 1.
        input().setAxis(axis, releasedValue);
        // Left let go while right is still held: the axis goes to the held button.
        for (HoldButton* other : world().findObjectsOfType<HoldButton>())
            if (other != this && other->pressed_ && other->axis == axis)
                input().setAxis(axis, other->pressedValue);
    }
    fireEvents(onUp, log());
}

// ---- SteeringWheel ----

namespace {
/// Clockwise angle of `p` round `c` on screen (y down), degrees, 0 = straight up.
float screenAngle(Vec2 p, Vec2 c) {
    // The swapped arguments put zero at the top: a point straight right of the centre gives 90.
    return glm::degrees(std::atan2(p.x - c.x, c.y - p.y));
}

float wrapDegrees(float d) {
    // A drag across the bottom goes from 179 to -179; the raw -358 becomes a 2 degree turn.
    while (d > 180)
        d -= 360;
    while (d < -180)
        d += 360;
    return d;
}
} // namespace

void SteeringWheel::turnBy(float deltaDegrees) {
    // Turning past the lock is dropped, so turning back takes effect at once.
    angle_ = std::clamp(angle_ + deltaDegrees, -maxAngleDegrees, maxAngleDegrees);
    apply();
}

void SteeringWheel::apply() {
    // Screen rotation is counter-clockwise-positive; a right turn is clockwise.
    transform().setLocalEulerAngles({0, 0, -angle_});
    float s = steer();
    if (s != lastWritten_ && !axis.empty()) {
        input().setAxis(axis, s);
        lastWritten_ = s;
    }
}

void SteeringWheel::onPointerDown(const PointerEvent&) {
    pressed_ = true;
}

void SteeringWheel::onPointerDrag(const PointerEvent& e) {
    if (!pressed_) return;
    Vec2 c = e.rect.center();
    // Only the angle between the two ends of this move counts, so gripping the rim anywhere causes
    // no jump.
    Vec2 before = e.position - e.delta;
    // Close to the hub the angle jumps about; ignore movement there.
    float hub = std::min(e.rect.w, e.rect.h) * 0.08f;
    if (glm::length(e.position - c) < hub || glm::length(before - c) < hub) return;
    turnBy(wrapDegrees(screenAngle(e.position, c) - screenAngle(before, c)));
}

void SteeringWheel::update() {
    if (pressed_ || angle_ == 0) return;
    float step = returnDegreesPerSecond * time().unscaledDeltaTime();
    // The last step lands exactly on 0 instead of swinging past: with a step of 54, 100 goes to
    // 46, then 0.
    angle_ = std::fabs(angle_) <= step ? 0 : angle_ - std::copysign(step, angle_);
    apply();
}

void SteeringWheel::onDisable() {
    Selectable::onDisable();
    angle_ = 0;
    // A wheel that last wrote 0 leaves the axis alone, as another source may be driving it.
    if (lastWritten_ != 0) {
        if (!axis.empty()) input().setAxis(axis, 0);
        lastWritten_ = 0;
    }
    transform().setLocalEulerAngles({0, 0, 0});
}

void SteeringWheel::describe(nlohmann::json& out) const {
    out["angle"] = angle_;
    out["steer"] = steer();
    out["held"] = pressed_;
}

// ---- TiltControl ----

void TiltControl::setTilt(float t) {
    // NaN would pass through std::clamp, so it is caught first and counts as level.
    tilt_ = std::clamp(std::isnan(t) ? 0.0f : t, -1.0f, 1.0f);
    keyDriven_ = false;
    write();
}

float TiltControl::steeringFor(float lean) const {
    const float dead = std::clamp(deadZone, 0.0f, 0.5f);
    const float amount = std::fabs(std::clamp(lean, -1.0f, 1.0f));
    if (amount <= dead) return 0;
    // The lean that gives full lock. Sensitivity 2 and dead zone 0.05 make it 0.5, so a lean of
    // 0.275 steers 0.5. The 0.01 margin keeps the divisor below positive.
    const float full = std::max(1.0f / std::clamp(sensitivity, 0.5f, 3.0f), dead + 0.01f);
    // Past the dead zone the steering rises from nothing, so there is no jump at its edge.
    return std::copysign(std::min((amount - dead) / (full - dead), 1.0f), lean);
}

void TiltControl::write() {
    const float steering = steeringFor(tilt_);
    if (steering == lastWritten_ || axis.empty()) return;
    input().setAxis(axis, steering);
    lastWritten_ = steering;
}

void TiltControl::update() {
    const bool left = input().key(leftKey), right = input().key(rightKey);
    const float step = leanPerSecond * time().unscaledDeltaTime();
    if (left || right) {
        keyDriven_ = true;
        // Both keys together cancel out and bring the lean back to level.
        float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
        tilt_ = tilt_ < target ? std::min(target, tilt_ + step) : std::max(target, tilt_ - step);
    } else if (keyDriven_) {
        tilt_ = std::fabs(tilt_) <= step ? 0 : tilt_ - std::copysign(step, tilt_);
        if (tilt_ == 0) keyDriven_ = false;
    } else {
        return; // a sensor reading stays until the next one
    }
    write();
}

void TiltControl::onDisable() {
    tilt_ = 0;
    keyDriven_ = false;
    if (lastWritten_ != 0 && !axis.empty()) input().setAxis(axis, 0);
    lastWritten_ = 0;
}

// ---- DrivingControlsSwitcher ----

void DrivingControlsSwitcher::setMode(int m) {
    mode = m;
    apply();
}

void DrivingControlsSwitcher::update() {
    if (modeSource) mode = modeSource();
    // Catches a mode set directly or by modeSource, and switches objects only on a change.
    if (mode != applied_) apply();
}

void DrivingControlsSwitcher::apply() {
    applied_ = mode;
    GameObject* sets[3] = {buttonControls.get(), tiltControls.get(), wheelControls.get()};
    // A mode outside 0..2 matches no index and hides every set.
    for (int i = 0; i < 3; ++i)
        if (sets[i]) sets[i]->setActive(i == mode);
}

} // namespace engine
