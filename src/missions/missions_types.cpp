#include "missions/missions_types.h"

#include "missions/lookat.h"
#include "platform/core/world.h"

namespace game {

void registerMissionTypes(engine::World& world) {
    world.types().add<lookat>();
}

} // namespace game
