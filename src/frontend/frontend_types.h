// Registers the front end's behaviours (splash, menu, level selection, loaders,
// settings) with a world.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerFrontendTypes(engine::World& world);
}
