// The route bot on a trailer level: it drives the route to the point in front of the
// waiting trailer, stops, backs straight onto the trailer's kingpin until the trailer is
// coupled, then tows it along the rest of the route into the parking place. On a level
// without a trailer it is the plain route bot.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/vehicle/route.h"

namespace engine {
class VehicleController;
class World;
} // namespace engine

namespace game {
class TrailerRoute;
}

namespace app {

class TowingBot {
  public:
    /// One frame of driving the level's `route`.
    void drive(engine::World& world, const engine::Route& route);
    /// The index (in the whole route) of the point being driven to.
    int nextPoint() const;

  private:
    enum class Leg { ToTrailer, Backing, Towing };
    void back(engine::World& world, const game::TrailerRoute& leg,
              const std::vector<engine::Vec3>& points);

    Leg leg_ = Leg::ToTrailer;
    engine::RouteBot toTrailer_, towing_;
    int approachIndex_ = -1; // -1: the level has no trailer leg
};

} // namespace app
