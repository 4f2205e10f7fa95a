// The shared part of pressable widgets: the interactable flag and a colour per state.
//
// Desktop: nothing; UiNode::tint already carries tint() for the selectable's image.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer.h"

namespace engine {

class Selectable : public Behaviour, public PointerHandler {
    HR_TYPE(Selectable, Behaviour)

  public:
    enum class State { Normal, Pressed, Disabled };

    static void reflect(TypeBuilder<Selectable>& t) {
        t.field("interactable", &Selectable::interactable)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor);
    }

    bool interactable = true;
    /// The image tinted by the state colours; null means the Image on this object.
    Ref<Image> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Active, enabled and interactable: what a player could press.
    bool isInteractable() const;
    State state() const;
    Color tint() const;
    /// The image this selectable tints (targetGraphic or the one on its object), or null.
    const Image* tintedImage() const;
    bool isPressed() const { return pressed_; }

    bool acceptsPointer() const override { return isInteractable(); }
    void onPointerCancel() override { pressed_ = false; }
    void onDisable() override { pressed_ = false; }

  protected:
    bool pressed_ = false;
};

} // namespace engine
