#include "app/register_types.h"

#include "frontend/frontend_types.h"
#include "platform/core/world.h"
#include "platform/media/media_types.h"
#include "platform/physics/physics_types.h"
#include "platform/services/services.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"
#include "play/game_types.h"

namespace app {

void registerAllTypes(engine::World& world) {
    engine::registerUiTypes(world);
    engine::registerMediaTypes(world);
    engine::registerPhysicsTypes(world);
    engine::registerVehicleTypes(world);
    engine::registerServices(world);
    game::registerGameTypes(world);
    game::registerFrontendTypes(world);
}

} // namespace app
