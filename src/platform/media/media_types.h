// Registers the media types, the asset loaders (textures, sounds) and the mixer and
// quality systems with a world.
#pragma once

namespace engine {
class World;
void registerMediaTypes(World& world);
} // namespace engine
