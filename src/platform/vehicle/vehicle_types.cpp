/*
 * Adds the vehicle component types to a world's type registry, then makes sure the world has its
 * vehicle settings. The wheel collider and the camera come from the physics and media folders but
 * are added here with the rest.
 */
#include "platform/vehicle/vehicle_types.h"

#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/dashboard.h"
#include "platform/vehicle/headlights.h"
#include "platform/vehicle/horn.h"
#include "platform/vehicle/indicators.h"
#include "platform/vehicle/path_follower.h"
#include "platform/vehicle/rear_mirrors.h"
#include "platform/vehicle/route.h"
#include "platform/vehicle/speedometer.h"
#include "platform/vehicle/upright_reset.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_effects.h"
#include "platform/vehicle/vehicle_impacts.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

void registerVehicleTypes(World& world) {
    auto& types = world.types();
    types.add<VehicleController>();
    types.add<WheelCollider>();
    types.add<VehicleManager>();
    types.add<VehicleImpacts>();
    types.add<VehicleEffects>();
    types.add<UprightReset>();
    types.add<GearDisplay>();
    types.add<DialNeedle>();
    types.add<EngineSound>();
    types.add<ChaseCamera>();
    types.add<Horn>();
    types.add<Indicators>();
    types.add<Headlights>();
    types.add<RearMirrors>();
    types.add<Route>();
    types.add<RouteDriver>();
    types.add<PathFollower>();
    types.add<Speedometer>();
    types.add<Camera>();
    // Called for its side effect: `of` adds the settings system when the world has none. If one is
    // already there it is kept, so choices made earlier are not reset.
    VehicleSettings::of(world);
}

} // namespace engine
