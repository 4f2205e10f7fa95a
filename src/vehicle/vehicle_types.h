// Registers the truck's behaviours: activation and tuning, workshop, selection, bodies and
// paint, nitro, gears, checkpoints and the rescue offer.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerVehicleTypes(engine::World& world);
}
