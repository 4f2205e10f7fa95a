/*
 * Runs the registration function of each engine module on one world, in a fixed order, so that a
 * scene or script can afterwards name the types they add.
 */
#include "platform/engine_types.h"

#include "platform/ads/ad_types.h"
#include "platform/core/world.h"
#include "platform/media/media_types.h"
#include "platform/models/model_asset.h"
#include "platform/physics/physics_types.h"
#include "platform/services/services.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"

namespace engine {

void registerEngineTypes(World& world) {
    registerUiTypes(world);
    registerMediaTypes(world);
    registerModelAssets(world);
    registerPhysicsTypes(world);
    registerVehicleTypes(world);
    registerServices(world);
    registerAdTypes(world);
}

} // namespace engine
