#include "platform/vehicle/route.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

namespace {
// Deceleration the bot plans with, m/s² (well inside what the brakes give).
constexpr float kPlannedBraking = 2.5f;
// Within this distance of the last point the bot stops, metres.
constexpr float kStopRadius = 2.0f;

// Turn between two directions on the ground, degrees (0 straight on, 180 back).
float turnDegrees(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-4f || lb < 1e-4f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
} // namespace

void Route::reflect(TypeBuilder<Route>& t) {
    t.field("points", &Route::points);
    t.field("waypoints", &Route::waypoints);
    t.field("targetSpeedKmh", &Route::targetSpeedKmh);
    t.field("cornerSpeedKmh", &Route::cornerSpeedKmh);
    t.field("reachRadius", &Route::reachRadius);
}

std::vector<Vec3> Route::positions() const {
    if (!points.empty()) return points;
    std::vector<Vec3> out;
    for (const auto& w : waypoints)
        if (const GameObject* o = w.get()) out.push_back(o->transform().position());
    return out;
}

void RouteBot::releaseInput(World& world) {
    for (const char* axis : {"throttle", "brake", "steer", "handbrake", "boost"})
        world.input().setAxis(axis, 0);
}

void RouteBot::drive(World& world, const Route& route, VehicleController* vehicle) {
    drive(world, route.positions(), route.targetSpeedKmh, route.cornerSpeedKmh, route.reachRadius,
          vehicle);
}

void RouteBot::drive(World& world, const std::vector<Vec3>& points, float targetSpeedKmh,
                     float cornerSpeedKmh, float reachRadius, VehicleController* vehicle) {
    if (!vehicle) {
        VehicleManager* m = VehicleManager::find(world);
        vehicle = m ? m->activePlayerVehicle.get() : nullptr;
    }
    Input& in = world.input();
    if (!vehicle || points.empty()) {
        releaseInput(world);
        return;
    }
    const int last = static_cast<int>(points.size()) - 1;
    const Transform& t = vehicle->transform();
    const Vec3 at = flat(t.position());
    const float speed = vehicle->forwardSpeed(); // m/s

    // A bot taking over mid-route (after a reset) joins at the nearest point ahead rather
    // than driving back to the start.
    if (!joined_) {
        joined_ = true;
        int nearest = 0;
        for (int i = 1; i <= last; ++i)
            if (glm::length(flat(points[static_cast<std::size_t>(i)]) - at) <
                glm::length(flat(points[static_cast<std::size_t>(nearest)]) - at))
                nearest = i;
        const Vec3 toNearest = flat(points[static_cast<std::size_t>(nearest)]) - at;
        if (nearest < last && glm::dot(toNearest, flat(t.forward())) < 0) ++nearest;
        next_ = std::max(next_, nearest);
    }
    // Move on past points in reach (the last one is the goal and stays).
    next_ = std::clamp(next_, 0, last);
    while (next_ < last &&
           glm::length(flat(points[static_cast<std::size_t>(next_)]) - at) < reachRadius)
        ++next_;
    const Vec3 goal = flat(points[static_cast<std::size_t>(next_)]);
    const float toGoal = glm::length(goal - at);
    if (next_ == last && toGoal < reachRadius) arrived_ = true;

    // Steering: the signed angle from the heading to the goal, full lock at 30°.
    const Vec3 heading = flat(t.forward());
    const Vec3 want = goal - at;
    // With +X to the right of +Z, forward × right points up: positive means right.
    const float side = glm::dot(glm::cross(heading, want), Vec3(0, 1, 0));
    const float off = turnDegrees(heading, want);
    const float steer = std::clamp((side >= 0 ? 1.0f : -1.0f) * off / 30.0f, -1.0f, 1.0f);

    // Speed: cruise, slow for the corner at the next point, stop at the last.
    float wanted = targetSpeedKmh / 3.6f;
    if (next_ < last) {
        const float corner =
            turnDegrees(goal - (next_ > 0 ? flat(points[static_cast<std::size_t>(next_ - 1)]) : at),
                        flat(points[static_cast<std::size_t>(next_ + 1)]) - goal);
        const float cornerSpeed =
            (targetSpeedKmh + (cornerSpeedKmh - targetSpeedKmh) * std::min(corner / 90.0f, 1.0f)) /
            3.6f;
        // Slow enough to shed the difference before the corner.
        const float brakeRoom = std::max(toGoal - reachRadius, 0.0f);
        wanted = std::min(wanted,
                          std::sqrt(cornerSpeed * cornerSpeed + 2 * kPlannedBraking * brakeRoom));
    } else {
        wanted =
            std::min(wanted, std::sqrt(2 * kPlannedBraking * std::max(toGoal - kStopRadius, 0.0f)));
    }
    // Far off the heading (a hairpin), crawl round.
    if (off > 45.0f) wanted = std::min(wanted, cornerSpeedKmh / 3.6f);

    float throttle = 0, brake = 0, handbrake = 0;
    const bool stopping = next_ == last && (toGoal < kStopRadius || arrived_);
    if (stopping || wanted < 0.3f) {
        // Brake while rolling; at a crawl the handbrake holds it.
        if (speed > 1.0f) brake = 1;
        handbrake = 1;
    } else if (speed < wanted - 0.5f) {
        throttle = std::clamp((wanted - speed) / 4.0f, 0.35f, 1.0f);
    } else if (speed > wanted + 1.0f && speed > 0.5f) {
        brake = std::clamp((speed - wanted) / 4.0f, 0.2f, 1.0f);
    }
    if (arrived_ && vehicle->speedKmh() < 1.0f) finished_ = true;

    in.setAxis("throttle", throttle);
    in.setAxis("brake", brake);
    in.setAxis("handbrake", handbrake);
    in.setAxis("steer", stopping ? 0.0f : steer);
    in.setAxis("boost", 0);
}

void RouteDriver::reflect(TypeBuilder<RouteDriver>& t) {
    t.field("route", &RouteDriver::route);
}

void RouteDriver::update() {
    Route* r = route.get();
    if (!r) r = world().findObjectOfType<Route>();
    if (!r) return;
    bot_.drive(world(), *r);
}

void RouteDriver::onDisable() {
    RouteBot::releaseInput(world());
}

} // namespace engine
