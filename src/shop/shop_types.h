// Registers the shop's behaviours (coins, consumables, the weapon store).
#pragma once

namespace engine {
class World;
}

namespace game {
void registerShopTypes(engine::World& world);
}
