/*
 * Adds the truck's behaviour types to a world's type registry, then points the `adLinks.rescue`
 * hook at the rescue countdown, so that ad code can pay a reward without knowing the vehicle
 * classes.
 */
#include "vehicle/vehicle_types.h"

#include "ads/ad_links.h"
#include "platform/core/world.h"
#include "vehicle/bodies.h"
#include "vehicle/driving_settings.h"
#include "vehicle/gear_manager.h"
#include "vehicle/nos.h"
#include "vehicle/recovery.h"
#include "vehicle/trailer_coupling.h"
#include "vehicle/trailer_route.h"
#include "vehicle/truck_paint.h"
#include "vehicle/truck_selection.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

namespace game {

void registerVehicleTypes(engine::World& world) {
    auto& t = world.types();
    t.add<TruckSwitchManager>();
    t.add<ChangeMaterialOfTruck>();
    t.add<C_Zu_matControl>();
    t.add<bodies>();
    t.add<nos>();
    t.add<rotateNitro>();
    t.add<gearManager>();
    t.add<DrivingSettings>();
    t.add<resetPlayer>();
    t.add<iAmCheckPoint>();
    t.add<checkPointgeter>();
    t.add<resetpoint>();
    t.add<rewardedTimer>();
    t.add<timeScalee>();
    t.add<TruvexJoint>();
    t.add<trailerAttached>();
    t.add<TrailerParkingBrake>();
    t.add<TrailerRoute>();
    t.add<UP_GRADE>();
    t.add<upgradeButton>();
    t.add<vehicleLockManager>();
    // A finished rewarded video pays the rescue of the truck.
    adLinks.rescue = [](engine::World& w) {
        rewardedTimer* rescue = rewardedTimer::instance.get();
        // `rewardedTimer::instance` is a single static reference, so the address comparison keeps
        // a reward earned in one world from reaching a countdown in another. With no countdown
        // set, the reward is dropped.
        if (rescue && &rescue->world() == &w) rescue->watch_btnclicked();
    };
}

} // namespace game
