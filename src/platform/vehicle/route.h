// A level's route (the way a bot drives it) and the bot that drives it.
//
// The bot drives the active player vehicle through the same input axes the player's
// controls write ("throttle", "brake", "steer", "handbrake", "boost"), so what it proves
// is what a player can do: steer at the next point, hold the target speed, slow down
// before sharp corners, and stop at the last point (with the handbrake, since the brake
// at a standstill would back the truck up).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class VehicleController;
class World;

/// A route as scene data: fixed points, or objects marking the way (points win).
class Route : public Behaviour {
    HR_TYPE(Route, Behaviour)

  public:
    static void reflect(TypeBuilder<Route>& t);

    std::vector<Vec3> points;
    std::vector<Ref<GameObject>> waypoints;
    /// Cruising speed, km/h, and the least speed through the sharpest corner.
    float targetSpeedKmh = 40.0f;
    float cornerSpeedKmh = 12.0f;
    /// A point counts as passed within this distance, metres.
    float reachRadius = 5.0f;

    /// The route's positions in order (objects read where they are now).
    std::vector<Vec3> positions() const;
};

class RouteBot {
  public:
    /// One frame of driving `vehicle` (the active player vehicle when null) along
    /// `route`. Writes the world's input axes; does nothing once finished.
    void drive(World& world, const Route& route, VehicleController* vehicle = nullptr);
    /// The same from plain positions and speeds.
    void drive(World& world, const std::vector<Vec3>& points, float targetSpeedKmh,
               float cornerSpeedKmh, float reachRadius, VehicleController* vehicle = nullptr);

    /// The vehicle is within the reach of the last point.
    bool arrived() const { return arrived_; }
    /// Arrived and standing still; the bot now only holds the handbrake.
    bool finished() const { return finished_; }
    /// The index of the point being driven to.
    int nextPoint() const { return next_; }
    /// Releases every axis (call when handing control back).
    static void releaseInput(World& world);
    void reset() { *this = RouteBot(); }

  private:
    int next_ = 0;
    bool joined_ = false; // picked the point to start from
    bool arrived_ = false;
    bool finished_ = false;
};

/// Runs a RouteBot every frame: drop it into a scene (or add it in a test) and the
/// active player vehicle drives the route.
class RouteDriver : public Behaviour {
    HR_TYPE(RouteDriver, Behaviour)

  public:
    static void reflect(TypeBuilder<RouteDriver>& t);
    /// The route to drive; empty takes the first route in the scene.
    Ref<Route> route;
    const RouteBot& bot() const { return bot_; }
    void update() override;
    void onDisable() override;

  private:
    RouteBot bot_;
};

} // namespace engine
