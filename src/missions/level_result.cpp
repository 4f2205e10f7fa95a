/*
 * Finds the gameplay controller by its registered type name and calls levelComplete on it; an
 * empty result from the call counts as success.
 */
#include "missions/level_result.h"

#include "platform/core/reflection.h"
#include "platform/core/world.h"

namespace game {

bool reportLevelComplete(engine::World& world) {
    const engine::TypeInfo* type = world.types().find("GameManager");
    engine::Component* gm = type ? world.findComponentOfType(type) : nullptr;
    if (!gm) return false;
    return engine::callOperation(*gm, "levelComplete", engine::Arg::none()).empty();
}

} // namespace game
