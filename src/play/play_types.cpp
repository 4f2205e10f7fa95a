/*
 * Registers the behaviours that make up level play and connects the truck's code to them. The
 * truck's pieces call the functions held in LevelLink, and plugInLevelLink fills these with
 * lambdas that ask GameManager, PlayerPositionManager or the failure zones.
 */
#include "play/play_types.h"

#include "platform/core/world.h"
#include "play/game_korvan.h"
#include "play/game_manager.h"
#include "play/goal_triggers.h"
#include "play/level_lighting.h"
#include "play/parking.h"
#include "play/player_position_manager.h"
#include "play/time_manager.h"
#include "play/track/track_types.h"
#include "vehicle/level_link.h"

namespace game {

namespace {

// The truck's pieces ask the level through this link; the answers come from the level's
// controllers as they are registered at the time of asking.
void plugInLevelLink() {
    // The answers that need a controller cope without one: the actions do nothing and the two
    // object queries return null, so truck code must test what it gets.
    LevelLink& link = levelLink();
    link.levelFailed = [] {
        if (auto* gm = GameManager::instance.get()) gm->levelFailed();
    };
    link.activePlayer = []() -> engine::GameObject* {
        GameManager* gm = GameManager::instance.get();
        return gm ? gm->ActivePlayers.get() : nullptr;
    };
    link.showNitroButton = [] {
        // The button and its image are tested separately, so a scene with one of them still shows
        // it.
        if (auto* gm = GameManager::instance.get()) {
            if (gm->NOS_BTN) gm->NOS_BTN->setActive(true);
            if (gm->NOS_IMG) gm->NOS_IMG->setActive(true);
        }
    };
    link.putTruckOnStart = [](int level) {
        if (auto* ppm = PlayerPositionManager::instance.get()) ppm->setPlayerPosition(level);
    };
    link.startMarker = [](int level) -> engine::GameObject* {
        auto* ppm = PlayerPositionManager::instance.get();
        return ppm ? ppm->startMarker(level) : nullptr;
    };
    link.cancelPendingFalls = [](engine::World& world) { game::cancelPendingFalls(world); };
}

} // namespace

void registerPlayTypes(engine::World& world) {
    auto& t = world.types();
    t.add<gameKorvan>();
    t.add<GameManager>();
    t.add<TimeManager>();
    t.add<PlayerPositionManager>();
    t.add<LevelLighting>();
    t.add<DestinationManager>();
    t.add<finish>();
    t.add<levelFaild>();
    t.add<iamDown>();
    t.add<levelup>();
    t.add<destroyMan>();
    t.add<ParkingManager>();
    t.add<ParkingTrigger>();
    // The track's own types are listed in registerTrackTypes, so a new one belongs there and not
    // above.
    registerTrackTypes(world);
    plugInLevelLink();
}

} // namespace game
