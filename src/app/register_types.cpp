#include "app/register_types.h"

#include "frontend/frontend_types.h"
#include "platform/core/world.h"
#include "platform/engine_types.h"
#include "play/game_types.h"

namespace app {

void registerAllTypes(engine::World& world) {
    engine::registerEngineTypes(world);
    game::registerGameTypes(world);
    game::registerFrontendTypes(world);
}

} // namespace app
