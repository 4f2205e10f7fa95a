// Registers the difficulty track's behaviours and data.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerTrackTypes(engine::World& world);
}
