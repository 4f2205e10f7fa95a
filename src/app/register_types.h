// Every component and asset type the game's scene files may name.
#pragma once

namespace engine {
class World;
}

namespace app {
void registerAllTypes(engine::World& world);
}
