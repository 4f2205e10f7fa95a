// A pressable button: fires its bound operations when clicked while clickable. A pointer
// press fires on release over the button only.
//
// Desktop: draw through UiNode (tint carries normal / pressed / disabled colours).
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable {
    HR_TYPE(Button, Selectable)

  public:
    static void reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
        t.op("click", &Button::clickOp);
    }

    /// The button's object and every ancestor active, the component enabled and the
    /// button interactable: what a player could press.
    bool clickable() const;
    /// Presses the button as a player would; false (and nothing fired) when not clickable.
    bool click();

    void describe(nlohmann::json& out) const override {
        out["interactable"] = interactable;
        out["clickable"] = clickable();
    }

    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&, bool inside) override;

    EventList onClick;

  private:
    void clickOp() { click(); }
};

} // namespace engine
