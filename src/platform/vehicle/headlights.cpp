/*
 * Switches the lamp objects and the stored flag together in `setOn`; the key is ignored while time
 * stands still.
 */
#include "platform/vehicle/headlights.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

void Headlights::setOn(bool on) {
    on_ = on;
    for (const auto& l : lamps)
        if (GameObject* o = l.get()) o->setActive(on);
}

void Headlights::update() {
    if (time().timeScale() > 0 && input().keyDown("l")) toggle();
}

} // namespace engine
