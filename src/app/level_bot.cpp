/*
 * Plays one level by handing each frame to one of two drivers, chosen once when the bot is built:
 * towing if the world holds a trailer route, otherwise missions, which steer through the route bot
 * passed to them. Every frame first checks levelOutcome(), and a non-empty answer ends the
 * driving.
 */
#include "app/level_bot.h"

#include "app/mission_bot.h"
#include "app/trailer_bot.h"
#include "common/show.h"
#include "platform/core/world.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"
#include "vehicle/trailer_route.h"

namespace app {

namespace {
using game::isShownInHierarchy;
} // namespace

std::string levelOutcome() {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) return "no level";
    if (isShownInHierarchy(gm->levelCompleteMenu)) return "won";
    if (isShownInHierarchy(gm->levelFailedMenu)) return "failed";
    if (isShownInHierarchy(gm->timesUp)) return "time's up";
    return {};
}

struct LevelBot::Drivers {
    engine::RouteBot route;
    MissionBot missions;
    TowingBot towing;
};

LevelBot::LevelBot(bool towing) : towing_(towing), drivers_(std::make_unique<Drivers>()) {}
// Defined here because the unique_ptr needs the complete Drivers type to delete it.
LevelBot::~LevelBot() = default;

std::unique_ptr<LevelBot> LevelBot::forLevel(engine::World& world, std::string& error) {
    // The level's route lives in its item group, the only one left after placement.
    if (!world.findObjectOfType<engine::Route>()) {
        error = "expected a level with a route, got none";
        return nullptr;
    }
    const bool towing = world.findObjectOfType<game::TrailerRoute>() != nullptr;
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<LevelBot>(new LevelBot(towing));
}

bool LevelBot::drive(engine::World& world) {
    if (!levelOutcome().empty()) return true;
    // Looked up afresh each frame; without a route no controls are set and the level counts as
    // still running.
    if (engine::Route* live = world.findObjectOfType<engine::Route>()) {
        if (towing_)
            drivers_->towing.drive(world, *live);
        else
            drivers_->missions.drive(world, *live, drivers_->route);
    }
    return false;
}

void LevelBot::release(engine::World& world) {
    engine::RouteBot::releaseInput(world);
}

int LevelBot::nextPoint() const {
    return towing_ ? drivers_->towing.nextPoint() : drivers_->route.nextPoint();
}

} // namespace app
