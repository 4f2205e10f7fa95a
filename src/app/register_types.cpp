#include "app/register_types.h"

#include "platform/core/world.h"
#include "platform/ui/ui_types.h"

namespace app {

void registerAllTypes(engine::World& world) {
    engine::registerUiTypes(world);
}

} // namespace app
