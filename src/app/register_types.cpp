/*
 * Makes types known to a world by calling one registration function per module, the engine's first
 * and then the game's; main runs it before loading the first scene.
 */
#include "app/register_types.h"

#include "ads/ads_types.h"
#include "frontend/frontend_types.h"
#include "missions/missions_types.h"
#include "platform/core/world.h"
#include "platform/engine_types.h"
#include "play/play_types.h"
#include "shop/shop_types.h"
#include "vehicle/vehicle_types.h"

namespace app {

void registerAllTypes(engine::World& world) {
    engine::registerEngineTypes(world);
    game::registerAdsTypes(world);
    game::registerMissionTypes(world);
    game::registerShopTypes(world);
    game::registerVehicleTypes(world);
    game::registerFrontendTypes(world);
    game::registerPlayTypes(world);
}

} // namespace app
