// Registers the level-play behaviours and the level data asset, and plugs level play into
// the truck's link to its level.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerPlayTypes(engine::World& world);
}
