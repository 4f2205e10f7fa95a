/*
 * Registers with a world the scene asset loaders, then the TimedEvent type.
 */
#include "platform/core/core_types.h"

#include "platform/core/scene_file.h"
#include "platform/core/timed_event.h"
#include "platform/core/world.h"

namespace engine {

void registerCoreTypes(World& world) {
    registerSceneAssets(world);
    world.types().add<TimedEvent>();
}

} // namespace engine
