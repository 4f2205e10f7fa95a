#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

bool Button::clickable() const {
    return interactable && isActiveAndEnabled() && gameObject()->activeInHierarchy();
}

bool Button::click() {
    if (!clickable()) return false;
    if (const auto& hook = uiSystem(world()).onAnyClick) hook(*this);
    fireEvents(onClick, log());
    return true;
}

void Button::onPointerUp(const PointerEvent&, bool inside) {
    bool wasPressed = pressed_;
    pressed_ = false;
    // A press that slid off the button and was let go elsewhere is a change of mind.
    if (wasPressed && inside) click();
}

} // namespace engine
