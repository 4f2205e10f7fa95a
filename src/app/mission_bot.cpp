#include "app/mission_bot.h"

#include <algorithm>

#include "common/show.h"
#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "missions/cargo.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace app {

namespace {

// Points this close before the halt are skipped: the bus eases across into the bay
// instead of jinking round a point at its side.
constexpr float kBayLeadIn = 18.0f;

float flatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec3(a.x - b.x, 0, a.z - b.z));
}

// Presses the door button as a player would; false while it is not there to press.
bool pressDoorButton() {
    game::gateManager* doors = game::gateManager::instance.get();
    engine::GameObject* button = doors ? doors->gateButton.get() : nullptr;
    if (!button || !button->activeInHierarchy()) return false;
    auto* b = button->getComponent<engine::Button>();
    return b && b->click();
}

// A loose load slides on the bed when the truck pulls away or brakes as hard as it can:
// with cargo on, the bot eases the pedals as a careful driver would.
constexpr float kCargoThrottle = 0.4f;
constexpr float kCargoBrake = 0.45f;
// Round a right-angle bend no faster than this, km/h: the load grips the bed weakly.
constexpr float kCargoCornerKmh = 8.0f;

void gentleWithTheLoad(engine::World& world) {
    engine::Input& in = world.input();
    in.setAxis("throttle", std::min(in.axis("throttle"), kCargoThrottle));
    in.setAxis("brake", std::min(in.axis("brake"), kCargoBrake));
}

} // namespace

std::vector<engine::Vec3> MissionBot::pointsToStop(const engine::Route& route,
                                                   const game::parkManager& stop) {
    const std::vector<engine::Vec3> all = route.positions();
    const engine::Vec3 halt = stop.transform().position();
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < all.size(); ++i)
        if (flatDistance(all[i], halt) < flatDistance(all[nearest], halt)) nearest = i;
    std::vector<engine::Vec3> out;
    for (std::size_t i = 0; i <= nearest && i < all.size(); ++i)
        if (flatDistance(all[i], halt) > kBayLeadIn) out.push_back(all[i]);
    out.push_back({halt.x, all.empty() ? halt.y : all[nearest].y, halt.z});
    return out;
}

void MissionBot::drive(engine::World& world, const engine::Route& route, engine::RouteBot& bot) {
    game::parkManager* stop = world.findObjectOfType<game::parkManager>();
    if (!stop) {
        // No stop (any more): after the last one the bot joins the route afresh.
        if (hadStop_) {
            hadStop_ = false;
            bot.reset();
        }
        if (!world.findObjectOfType<game::cargoLoad>()) {
            bot.drive(world, route);
            return;
        }
        bot.drive(world, route.positions(), route.targetSpeedKmh,
                  std::min(route.cornerSpeedKmh, kCargoCornerKmh), route.reachRadius);
        gentleWithTheLoad(world);
        return;
    }
    hadStop_ = true;
    if (stop != stop_.get()) {
        stop_ = stop;
        toStop_.reset();
        opened_ = closed_ = false;
    }
    if (!stop->park) {
        toStop_.drive(world, pointsToStop(route, *stop), route.targetSpeedKmh, route.cornerSpeedKmh,
                      route.reachRadius);
        return;
    }
    // At the stop the wheel is the stop's: only the door button is the bot's.
    engine::RouteBot::releaseInput(world);
    game::gateManager* doors = game::gateManager::instance.get();
    if (!doors) return;
    if (!opened_ && !doors->open) {
        opened_ = pressDoorButton();
    } else if (opened_ && !closed_ && doors->open) {
        // The button comes back once everybody is on and off.
        closed_ = pressDoorButton();
    }
}

} // namespace app
