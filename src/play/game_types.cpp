/*
 * Adds the gameplay, truck, mission and ad behaviours to the world's type registry, one add per
 * type. It fills the registry and does nothing else: no objects are created here and the truck's
 * level link is left alone.
 */
#include "play/game_types.h"

#include "ads/ad_manager.h"
#include "missions/lookat.h"
#include "platform/core/world.h"
#include "play/game_korvan.h"
#include "play/game_manager.h"
#include "play/goal_triggers.h"
#include "play/player_position_manager.h"
#include "play/time_manager.h"
#include "vehicle/bodies.h"
#include "vehicle/gear_manager.h"
#include "vehicle/nos.h"
#include "vehicle/recovery.h"
#include "vehicle/truck_paint.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

// Shares types such as GameManager and finish with registerPlayTypes, whose own list also has
// LevelLighting, ParkingManager and ParkingTrigger, which are not added here.
void registerGameTypes(engine::World& world) {
    auto& t = world.types();
    t.add<gameKorvan>();
    t.add<GameManager>();
    t.add<TimeManager>();
    t.add<PlayerPositionManager>();
    t.add<DestinationManager>();
    t.add<finish>();
    t.add<levelFaild>();
    t.add<iamDown>();
    t.add<levelup>();
    t.add<destroyMan>();
    t.add<TruckSwitchManager>();
    t.add<ChangeMaterialOfTruck>();
    t.add<C_Zu_matControl>();
    t.add<bodies>();
    t.add<nos>();
    t.add<rotateNitro>();
    t.add<gearManager>();
    t.add<resetPlayer>();
    t.add<iAmCheckPoint>();
    t.add<checkPointgeter>();
    t.add<resetpoint>();
    t.add<rewardedTimer>();
    t.add<timeScalee>();
    t.add<lookat>();
    t.add<AdManager>();
}

} // namespace game
