/*
 * Works out a widget's state afresh on each call, from its interactable flag, its activity and the
 * pressed flag, and picks the tint from that state.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"

namespace engine {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && gameObject()->activeInHierarchy();
}

Selectable::State Selectable::state() const {
    // Tested before the pressed flag, so a widget that stops being interactable while held shows
    // as disabled.
    if (!isInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Color Selectable::tint() const {
    switch (state()) {
    case State::Pressed:
        return pressedColor;
    case State::Disabled:
        return disabledColor;
    case State::Normal:
        break;
    }
    return normalColor;
}

const Image* Selectable::tintedImage() const {
    if (const Image* target = targetGraphic.get()) return target;
    return gameObject() ? gameObject()->getComponent<Image>() : nullptr;
}

} // namespace engine
