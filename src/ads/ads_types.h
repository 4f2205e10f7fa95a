// Registers the game's ad mediation.
#pragma once

namespace engine {
class World;
}

namespace game {
void registerAdsTypes(engine::World& world);
}
