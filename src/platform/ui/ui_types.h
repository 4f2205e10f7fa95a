// Registers the UI widget types with a world.
#pragma once

namespace engine {
class World;
void registerUiTypes(World& world);
} // namespace engine
