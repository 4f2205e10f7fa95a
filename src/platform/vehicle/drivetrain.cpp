/*
 * Works out engine speed, torque and gear from road speed. The free functions keep no state;
 * `Gearbox` holds the gear, the pause left in a shift and the time since the last automatic shift
 * down. An automatic box needs only `update`, which runs the pause down itself; a manual one uses
 * `shiftBy` and `tick`. Calling `tick` beside `update` would shorten the pause.
 */
#include "platform/vehicle/drivetrain.h"

#include <algorithm>

namespace engine {

namespace {
// The two lists are set separately and may differ in length; the shorter one counts, so a gear
// below this number is valid in both.
int forwardGears(const GearboxSettings& g) {
    return static_cast<int>(std::min(g.speedShare.size(), g.torqueMultiplier.size()));
}
} // namespace

float gearTopSpeed(const GearboxSettings& g, int gear, float truckTopSpeedMs) {
    const int n = forwardGears(g);
    if (gear < 0) return g.reverseSpeedShare * truckTopSpeedMs;
    if (n == 0) return truckTopSpeedMs;
    return g.speedShare[static_cast<std::size_t>(std::min(gear, n - 1))] * truckTopSpeedMs;
}

float engineRpm(const EngineSettings& e, const GearboxSettings& g, int gear, float speedMs,
                float truckTopSpeedMs, float maxRpm) {
    const float top = gearTopSpeed(g, gear, truckTopSpeedMs);
    const float share = top > 0 ? speedMs / top : 1.0f;
    const float idle = std::min(e.idleRpm, maxRpm);
    // With idle 800, maximum 2000 and a gear good for 4 m/s, 2 m/s gives 800 + 1200 * 0.5 = 1400
    // RPM. The share may overshoot to 1.05, where `torqueAvailable` gives 0.
    return idle + (maxRpm - idle) * std::clamp(share, 0.0f, 1.05f);
}

float torqueAvailable(const EngineSettings& e, float rpm, float maxRpm) {
    if (maxRpm <= 0) return 0;
    // Held below 1 so the divisor further down stays above zero. At 0.9 of 2000 RPM the fade
    // starts at 1800, and 1900 leaves half the torque.
    const float fadeFrom = std::clamp(e.torqueFadeFrom, 0.0f, 0.999f) * maxRpm;
    if (rpm <= fadeFrom) return 1;
    return std::clamp((maxRpm - rpm) / (maxRpm - fadeFrom), 0.0f, 1.0f);
}

float powerLimitedTorque(float powerWatts, float radius, float speedMs) {
    // Below walking pace the clutch slips: the full torque is there to pull away.
    constexpr float kSlipSpeed = 2.0f;
    // Torque is power times radius over speed: 100000 W on a 0.5 m wheel gives 5000 Nm at 10 m/s,
    // and 25000 Nm at 2 m/s or less.
    return std::max(powerWatts, 0.0f) * std::max(radius, 0.01f) / std::max(speedMs, kSlipSpeed);
}

void Gearbox::setReverse(bool reverse) {
    // Asking for the direction already engaged changes nothing, so repeated calls neither reset
    // the forward gear nor cut a shift short.
    if (reverse == (gear_ < 0)) return;
    gear_ = reverse ? -1 : 0;
    shiftLeft_ = 0;
}

void Gearbox::update(const GearboxSettings& g, float speedMs, float truckTopSpeedMs, float dt,
                     const ShiftConditions& conditions) {
    tick(dt);
    sinceDownshift_ += dt;
    if (gear_ < 0 || shifting()) return;
    const int n = forwardGears(g);
    if (gear_ >= n) gear_ = std::max(n - 1, 0);
    const bool wantsUp =
        gear_ + 1 < n && speedMs > g.upshiftAt * gearTopSpeed(g, gear_, truckTopSpeedMs);
    const float lowerTop = gear_ > 0 ? gearTopSpeed(g, gear_ - 1, truckTopSpeedMs) : 0.0f;
    // The gap between the two thresholds stops the box hunting. With default settings and a 20 m/s
    // truck, first gear tops out at 4 m/s: it shifts up above 3.68 and comes back only below 2.4.
    const bool wantsDown = gear_ > 0 && speedMs < g.downshiftAt * lowerTop;
    if (wantsUp && !conditions.cornering && conditions.nextGearPulls &&
        sinceDownshift_ >= g.upshiftHoldSeconds) {
        ++gear_;
        ++shifts_;
        shiftLeft_ = g.shiftSeconds;
    } else if (wantsDown && (!conditions.cornering || speedMs < 0.5f * g.downshiftAt * lowerTop)) {
        // In a corner only a gear that is labouring badly goes down.
        --gear_; // down shifts are quick: no pause
        ++shifts_;
        sinceDownshift_ = 0;
    }
}

bool Gearbox::shiftBy(const GearboxSettings& g, int step) {
    const int n = std::max(forwardGears(g), 1);
    // A step past either end clamps back to the current gear, which the next line reports as
    // false.
    const int to = std::clamp(gear_ + step, -1, n - 1);
    if (to == gear_) return false;
    // Into or out of reverse there is no pause: the truck is standing.
    if (to >= 0 && gear_ >= 0) shiftLeft_ = g.shiftSeconds;
    gear_ = to;
    ++shifts_;
    return true;
}

} // namespace engine
