// Registers every engine-side type family a scene may name (widgets, media, physics,
// vehicles, application services). The game adds its own behaviours on top.
#pragma once

namespace engine {
class World;
void registerEngineTypes(World& world);
} // namespace engine
