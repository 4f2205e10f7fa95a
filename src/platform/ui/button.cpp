#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

bool Button::clickable() const {
    return interactable && isActiveAndEnabled() && gameObject()->activeInHierarchy();
}

bool Button::click() {
    if (!clickable()) return false;
    if (onAnyClick) onAnyClick(*this);
    fireEvents(onClick, log());
    return true;
}

} // namespace engine
