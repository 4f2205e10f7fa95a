// Registers the level-play, truck and mission behaviours and the level data asset.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerGameTypes(engine::World& world);
}
