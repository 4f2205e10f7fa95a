// The drivetrain's small parts, each testable alone: the engine's speed and torque, and
// the automatic gearbox.
//
// Engine speed here is a tuning dial more than a crankshaft: the truck's top speed is
// the maximum engine RPM times `kmhPerRpm` in the top gear, so a truck tuned to a higher
// maximum RPM tops out higher, while the engine torque decides how hard it pulls.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/field_codec.h"

namespace engine {

struct EngineSettings {
    /// Engine speed at rest, RPM.
    float idleRpm = 800.0f;
    /// Top speed per engine RPM in the top gear, km/h per RPM.
    float kmhPerRpm = 0.01f;
    /// Share of the maximum RPM above which the torque fades to nothing at the maximum.
    float torqueFadeFrom = 0.9f;
    /// Torque held back when coasting, as a share of the engine torque.
    float engineBraking = 0.05f;
    /// The engine's power per newton metre of its torque, W: the drive at the wheels
    /// never delivers more than torque times this, so at speed the pull fades as power
    /// is spread over more metres per second, and the top speed is where it meets drag.
    float wattsPerTorque = 80.0f;

    static void fields(StructBuilder<EngineSettings>& b) {
        b.field("idleRpm", &EngineSettings::idleRpm);
        b.field("kmhPerRpm", &EngineSettings::kmhPerRpm);
        b.field("torqueFadeFrom", &EngineSettings::torqueFadeFrom);
        b.field("engineBraking", &EngineSettings::engineBraking);
        b.field("wattsPerTorque", &EngineSettings::wattsPerTorque);
    }
};

struct GearboxSettings {
    /// Per forward gear: its top speed as a share of the truck's top speed (rising to 1).
    std::vector<float> speedShare{0.2f, 0.36f, 0.55f, 0.76f, 1.0f};
    /// Per forward gear: how the engine torque is multiplied at the wheels.
    std::vector<float> torqueMultiplier{3.2f, 2.3f, 1.7f, 1.3f, 1.0f};
    /// Reverse: top speed share and torque multiplier.
    float reverseSpeedShare = 0.15f;
    float reverseTorqueMultiplier = 3.0f;
    /// Shift up above this share of the gear's top speed; down below this share of the
    /// gear below's top speed.
    float upshiftAt = 0.92f;
    float downshiftAt = 0.6f;
    /// No drive while a shift is under way, seconds.
    float shiftSeconds = 0.25f;
    /// After a shift down, no shift up for this long, seconds: a loaded truck slowing on
    /// a climb finds its gear and keeps it.
    float upshiftHoldSeconds = 2.0f;
    /// Shift up only when the next gear still pulls this much more than what holds the
    /// truck back (1.05: five per cent to spare); a gear that would only slow it is kept.
    float upshiftPullMargin = 1.05f;

    static void fields(StructBuilder<GearboxSettings>& b) {
        b.field("speedShare", &GearboxSettings::speedShare);
        b.field("torqueMultiplier", &GearboxSettings::torqueMultiplier);
        b.field("reverseSpeedShare", &GearboxSettings::reverseSpeedShare);
        b.field("reverseTorqueMultiplier", &GearboxSettings::reverseTorqueMultiplier);
        b.field("upshiftAt", &GearboxSettings::upshiftAt);
        b.field("downshiftAt", &GearboxSettings::downshiftAt);
        b.field("shiftSeconds", &GearboxSettings::shiftSeconds);
        b.field("upshiftHoldSeconds", &GearboxSettings::upshiftHoldSeconds);
        b.field("upshiftPullMargin", &GearboxSettings::upshiftPullMargin);
    }
};

/// The top speed of a gear in m/s; gear -1 is reverse.
float gearTopSpeed(const GearboxSettings& g, int gear, float truckTopSpeedMs);

/// Engine RPM at `speedMs` (unsigned) in `gear`.
float engineRpm(const EngineSettings& e, const GearboxSettings& g, int gear, float speedMs,
                float truckTopSpeedMs, float maxRpm);

/// Share of the engine torque available at `rpm` (1 below the fade, 0 at the maximum).
float torqueAvailable(const EngineSettings& e, float rpm, float maxRpm);

/// The largest drive torque at the wheels (of `radius`) that `powerWatts` can keep up at
/// `speedMs`; unlimited while nearly standing.
float powerLimitedTorque(float powerWatts, float radius, float speedMs);

/// What the automatic box is told besides the road speed.
struct ShiftConditions {
    /// The wheels are turned well into a corner: no shift that would jolt the truck there.
    bool cornering = false;
    /// Whether the next gear up would still pull harder than the road holds the truck back
    /// (on a flat road it always does).
    bool nextGearPulls = true;
};

/// The gearbox: picks the forward gear by road speed (automatic), or keeps the gear the
/// player chose (manual).
class Gearbox {
  public:
    /// 0-based forward gear, or -1 in reverse.
    int gear() const { return gear_; }
    bool shifting() const { return shiftLeft_ > 0; }
    void setReverse(bool reverse);
    /// Advances by `dt` at `speedMs` (unsigned road speed). The automatic box only.
    void update(const GearboxSettings& g, float speedMs, float truckTopSpeedMs, float dt,
                const ShiftConditions& conditions = {});
    /// Manual: one gear up or down, -1 (reverse) to the top gear; false at either end.
    bool shiftBy(const GearboxSettings& g, int step);
    /// Runs down the shift pause of a manual box.
    void tick(float dt) { shiftLeft_ = std::max(shiftLeft_ - dt, 0.0f); }
    /// Shifts made since the start (up and down), for the gear display and tests.
    int shiftCount() const { return shifts_; }

  private:
    int gear_ = 0;
    float shiftLeft_ = 0;
    float sinceDownshift_ = 1e9f;
    int shifts_ = 0;
};

} // namespace engine
