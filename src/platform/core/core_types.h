// Registers what the core itself brings: its asset loaders.
#pragma once

namespace engine {
class World;
void registerCoreTypes(World& world);
} // namespace engine
