#include "platform/desktop/demo/demo_world.h"

#include "platform/media/media_types.h"
#include "platform/physics/physics_types.h"
#include "platform/services/services.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/vehicle_types.h"

namespace demo {

std::unique_ptr<engine::World> makeDemoWorld(const std::string& scene, std::string& error,
                                             const std::string& assetRoot) {
    engine::WorldOptions options;
    options.assetRoot = assetRoot.empty() ? HAULROAD_ASSET_DIR : assetRoot;
    auto world = std::make_unique<engine::World>(options);
    engine::registerMediaTypes(*world);
    engine::registerUiTypes(*world);
    engine::registerServices(*world);
    engine::registerPhysicsTypes(*world);
    engine::registerVehicleTypes(*world);
    world->scenes().setBuildList({scene});
    error = world->scenes().loadSceneNow(scene);
    if (!error.empty()) return nullptr;
    return world;
}

} // namespace demo
