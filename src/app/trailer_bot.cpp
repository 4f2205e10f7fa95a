#include "app/trailer_bot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "vehicle/trailer_coupling.h"
#include "vehicle/trailer_route.h"

namespace app {

namespace {
// Backing speed, m/s, and the slower one for the last metres before the kingpin.
constexpr float kBackingSpeed = 2.5f;
constexpr float kBackingSpeedNear = 1.5f;
// The bot aims its backing at a point this far behind the truck on the trailer's axis, m.
constexpr float kBackingLookBehind = 10.0f;
// Full steering lock for this many degrees off the backing line.
constexpr float kBackingFullLockDegrees = 25.0f;

using engine::flat;

bool coupled() {
    const game::TruvexJoint* hitch = game::TruvexJoint::instance.get();
    return hitch && hitch->attached;
}

std::vector<engine::Vec3> slice(const std::vector<engine::Vec3>& points, std::size_t from,
                                std::size_t to) {
    from = std::min(from, points.size());
    to = std::clamp(to, from, points.size());
    return {points.begin() + static_cast<std::ptrdiff_t>(from),
            points.begin() + static_cast<std::ptrdiff_t>(to)};
}
} // namespace

int TowingBot::nextPoint() const {
    if (approachIndex_ < 0) return toTrailer_.nextPoint();
    switch (leg_) {
    case Leg::ToTrailer:
        return toTrailer_.nextPoint();
    case Leg::Backing:
        return approachIndex_;
    case Leg::Towing:
        return approachIndex_ + 1 + towing_.nextPoint();
    }
    return 0;
}

void TowingBot::drive(engine::World& world, const engine::Route& route) {
    const std::vector<engine::Vec3> points = route.positions();
    const auto* leg = world.findObjectOfType<game::TrailerRoute>();
    if (!leg || points.empty()) {
        approachIndex_ = -1;
        toTrailer_.drive(world, route);
        return;
    }
    approachIndex_ = std::clamp(leg->approachIndex, 0, static_cast<int>(points.size()) - 1);
    if (coupled()) leg_ = Leg::Towing;
    const float target = route.targetSpeedKmh, corner = route.cornerSpeedKmh,
                reach = route.reachRadius;
    switch (leg_) {
    case Leg::ToTrailer:
        toTrailer_.drive(world, slice(points, 0, static_cast<std::size_t>(approachIndex_) + 1),
                         target, corner, reach);
        if (toTrailer_.finished()) leg_ = Leg::Backing;
        return;
    case Leg::Backing:
        back(world, *leg, points);
        return;
    case Leg::Towing: {
        auto rest = slice(points, static_cast<std::size_t>(approachIndex_) + 1, points.size());
        if (rest.empty()) rest.push_back(points.back());
        towing_.drive(world, rest, target, corner, reach);
        return;
    }
    }
}

void TowingBot::back(engine::World& world, const game::TrailerRoute& leg,
                     const std::vector<engine::Vec3>& points) {
    engine::VehicleManager* manager = engine::VehicleManager::find(world);
    engine::VehicleController* vehicle = manager ? manager->activePlayerVehicle.get() : nullptr;
    engine::Input& in = world.input();
    if (!vehicle) {
        engine::RouteBot::releaseInput(world);
        return;
    }
    const engine::Transform& t = vehicle->transform();
    const engine::Vec3 hitch = flat(leg.hitch);
    // The trailer's axis points from its kingpin to the approach point in front of it.
    engine::Vec3 axis = flat(points[static_cast<std::size_t>(approachIndex_)]) - hitch;
    if (glm::length(axis) < 1e-3f) axis = -flat(t.forward());
    axis = glm::normalize(axis);
    const engine::Vec3 at = flat(t.position());
    const float ahead = glm::dot(at - hitch, axis);
    const engine::Vec3 aim = hitch + axis * std::max(ahead - kBackingLookBehind, 0.0f);
    const engine::Vec3 want = aim - at;
    const engine::Vec3 forward = flat(t.forward());
    const engine::Vec3 backward = -forward;
    float off = 0;
    if (glm::length(want) > 1e-3f && glm::length(backward) > 1e-3f)
        off = glm::degrees(std::acos(
            std::clamp(glm::dot(glm::normalize(want), glm::normalize(backward)), -1.0f, 1.0f)));
    // Backing, the steered front swings the rear toward the side the wheel is turned to.
    const float side = glm::dot(glm::cross(forward, want), engine::Vec3(0, 1, 0));
    const float steer =
        std::clamp((side >= 0 ? 1.0f : -1.0f) * off / kBackingFullLockDegrees, -1.0f, 1.0f);

    const float backingSpeed = -vehicle->forwardSpeed();
    const float wanted = ahead < 14.0f ? kBackingSpeedNear : kBackingSpeed;
    float throttle = 0, brake = 0;
    if (backingSpeed < wanted)
        brake = 0.6f; // in reverse (and, standing, into reverse) the brake pedal drives
    else if (backingSpeed > wanted + 0.8f)
        throttle = 0.3f; // and the throttle brakes
    in.setAxis("throttle", throttle);
    in.setAxis("brake", brake);
    in.setAxis("handbrake", 0);
    in.setAxis("steer", steer);
    in.setAxis("boost", 0);
}

} // namespace app
