// Registers the mission pieces placed in the levels.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerMissionTypes(engine::World& world);
}
