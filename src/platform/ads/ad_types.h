// Registers the ad stand-ins' scene types (the ad overlay) with a world.
#pragma once

namespace engine {
class World;
void registerAdTypes(World& world);
} // namespace engine
