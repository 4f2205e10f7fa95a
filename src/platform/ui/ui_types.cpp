#include "platform/ui/ui_types.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace engine {

void registerUiTypes(World& world) {
    world.types().add<Text>();
    world.types().add<Button>();
}

} // namespace engine
