// Registers the physics component types with a world and adds its physics world.
#pragma once

namespace engine {
class World;
void registerPhysicsTypes(World& world);
} // namespace engine
