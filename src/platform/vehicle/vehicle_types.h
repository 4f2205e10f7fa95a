// Registers the vehicle types (controller, wheel, manager, chase camera, route, path
// follower, camera) with a world and adds the world-wide vehicle settings.
#pragma once

namespace engine {
class World;
void registerVehicleTypes(World& world);
} // namespace engine
