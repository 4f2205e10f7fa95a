#include "platform/vehicle/drivetrain.h"

#include <algorithm>

namespace engine {

namespace {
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
    return idle + (maxRpm - idle) * std::clamp(share, 0.0f, 1.05f);
}

float torqueAvailable(const EngineSettings& e, float rpm, float maxRpm) {
    if (maxRpm <= 0) return 0;
    const float fadeFrom = std::clamp(e.torqueFadeFrom, 0.0f, 0.999f) * maxRpm;
    if (rpm <= fadeFrom) return 1;
    return std::clamp((maxRpm - rpm) / (maxRpm - fadeFrom), 0.0f, 1.0f);
}

float powerLimitedTorque(float powerWatts, float radius, float speedMs) {
    // Below walking pace the clutch slips: the full torque is there to pull away.
    constexpr float kSlipSpeed = 2.0f;
    return std::max(powerWatts, 0.0f) * std::max(radius, 0.01f) / std::max(speedMs, kSlipSpeed);
}

void Gearbox::setReverse(bool reverse) {
    if (reverse == (gear_ < 0)) return;
    gear_ = reverse ? -1 : 0;
    shiftLeft_ = 0;
}

void Gearbox::update(const GearboxSettings& g, float speedMs, float truckTopSpeedMs, float dt) {
    shiftLeft_ = std::max(shiftLeft_ - dt, 0.0f);
    if (gear_ < 0 || shifting()) return;
    const int n = forwardGears(g);
    if (gear_ >= n) gear_ = std::max(n - 1, 0);
    if (gear_ + 1 < n && speedMs > g.upshiftAt * gearTopSpeed(g, gear_, truckTopSpeedMs)) {
        ++gear_;
        shiftLeft_ = g.shiftSeconds;
    } else if (gear_ > 0 && speedMs < g.downshiftAt * gearTopSpeed(g, gear_ - 1, truckTopSpeedMs)) {
        --gear_; // down shifts are quick: no pause
    }
}

} // namespace engine
