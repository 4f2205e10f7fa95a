/*
 * Carries the driving options between the stored choices, the dropdowns and the running vehicle
 * settings. On awake the dropdowns are filled from the store and apply pushes the values out; a
 * dropdown change stores its position and calls apply again. The view goes the other way: it is
 * changed in the vehicle settings, and update notices and stores it.
 */
#include "vehicle/driving_settings.h"

#include <algorithm>

#include "common/stored.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/driving_controls.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

namespace {
// Stored positions are clamped to the three entries: 7 gives the last value and -1 the first.
float pick(const float (&values)[3], int index) {
    return values[std::clamp(index, 0, 2)];
}
} // namespace

void DrivingSettings::reflect(engine::TypeBuilder<DrivingSettings>& t) {
    t.field("steeringDropDown", &DrivingSettings::steeringDropDown)
        .field("speedSteeringDropDown", &DrivingSettings::speedSteeringDropDown)
        .field("tiltDropDown", &DrivingSettings::tiltDropDown)
        .field("deadZoneDropDown", &DrivingSettings::deadZoneDropDown)
        .field("gearsDropDown", &DrivingSettings::gearsDropDown);
    t.op("SteeringIndex", &DrivingSettings::SteeringIndex)
        .op("SpeedSteeringIndex", &DrivingSettings::SpeedSteeringIndex)
        .op("TiltIndex", &DrivingSettings::TiltIndex)
        .op("DeadZoneIndex", &DrivingSettings::DeadZoneIndex)
        .op("GearsIndex", &DrivingSettings::GearsIndex);
}

void DrivingSettings::apply(engine::World& w) {
    using C = DrivingChoices;
    // A world with no store (a tool, a bare test) keeps the run's settings as they are.
    if (!w.prefs()) return;
    auto& s = engine::VehicleSettings::of(w);
    s.steeringSensitivity =
        pick(C::steering, stored::getInt(w, keys::SteeringSensitivity, C::defaultSteering));
    s.speedSensitiveSteering =
        pick(C::speedSteering, stored::getInt(w, keys::SpeedSteering, C::defaultSpeedSteering));
    // Only a stored 1 means manual gears; any other value leaves them off.
    s.manualGears = stored::getInt(w, keys::Gearbox, 0) == 1;
    const int view = stored::getInt(w, keys::DriveView, 0);
    // Unlike the tables above, a view out of range isn't clamped but falls back to 0, so a stored
    // 5 gives view 0 and not 2.
    s.driveView = view >= 0 && view <= 2 ? view : 0;
    const float tilt = pick(C::tilt, stored::getInt(w, keys::TiltSensitivity, C::defaultTilt));
    const float dead = pick(C::deadZone, stored::getInt(w, keys::TiltDeadZone, C::defaultDeadZone));
    // Tilt values live on the controls themselves rather than in the vehicle settings, so each
    // control found at this moment gets them. One created later has them only after another apply.
    for (engine::TiltControl* control : w.findObjectsOfType<engine::TiltControl>(true)) {
        control->sensitivity = tilt;
        control->deadZone = dead;
    }
}

void DrivingSettings::awake() {
    using C = DrivingChoices;
    auto load = [this](const engine::Ref<engine::Dropdown>& d, const char* key, int def) {
        // Set without notifying, so filling a dropdown doesn't count as a player's choice and
        // write the value straight back. An unassigned dropdown is skipped.
        if (engine::Dropdown* dropdown = d.get())
            dropdown->setValueWithoutNotify(stored::getInt(world(), key, def));
    };
    load(steeringDropDown, keys::SteeringSensitivity, C::defaultSteering);
    load(speedSteeringDropDown, keys::SpeedSteering, C::defaultSpeedSteering);
    load(tiltDropDown, keys::TiltSensitivity, C::defaultTilt);
    load(deadZoneDropDown, keys::TiltDeadZone, C::defaultDeadZone);
    load(gearsDropDown, keys::Gearbox, 0);
    apply(world());
    // Taken after apply, so the view just restored isn't mistaken for a change in the first
    // update.
    viewSeen_ = engine::VehicleSettings::of(world()).driveView;
}

void DrivingSettings::update() {
    const int view = engine::VehicleSettings::of(world()).driveView;
    // The comparison keeps the store from being written each frame; only a changed view gets past
    // it.
    if (view == viewSeen_) return;
    viewSeen_ = view;
    stored::setInt(world(), keys::DriveView, view);
}

void DrivingSettings::store(const engine::Ref<engine::Dropdown>& d, const char* key) {
    engine::Dropdown* dropdown = d.get();
    if (!dropdown) return;
    // Stored before apply, which reads its values from the store and not from the dropdown. All
    // the settings are set again, though only one has changed.
    stored::setInt(world(), key, dropdown->value());
    apply(world());
}

void DrivingSettings::SteeringIndex() {
    store(steeringDropDown, keys::SteeringSensitivity);
}
void DrivingSettings::SpeedSteeringIndex() {
    store(speedSteeringDropDown, keys::SpeedSteering);
}
void DrivingSettings::TiltIndex() {
    store(tiltDropDown, keys::TiltSensitivity);
}
void DrivingSettings::DeadZoneIndex() {
    store(deadZoneDropDown, keys::TiltDeadZone);
}
// Position 1 of this dropdown is manual, as apply tests for exactly that value.
void DrivingSettings::GearsIndex() {
    store(gearsDropDown, keys::Gearbox);
}

} // namespace game
