// The route bot's missions on top of its driving: at each bus stop it halts in the
// stop's bay, opens the doors with the door button, waits for everybody to get on and
// off, closes the doors and drives on when the wheel comes back.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/route.h"

namespace engine {
class World;
}

namespace game {
class parkManager;
}

namespace app {

class MissionBot {
  public:
    /// One frame of the level's route with its missions: drives `bot` along `route`
    /// between stops, and the stops itself.
    void drive(engine::World& world, const engine::Route& route, engine::RouteBot& bot);

    /// The route from where the bus is to the halt of `stop`: the route's points up to
    /// the stop, then the middle of its bay.
    static std::vector<engine::Vec3> pointsToStop(const engine::Route& route,
                                                  const game::parkManager& stop);

  private:
    engine::Ref<game::parkManager> stop_;
    engine::RouteBot toStop_;
    bool opened_ = false;
    bool closed_ = false;
    bool hadStop_ = false;
};

} // namespace app
