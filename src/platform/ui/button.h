// A pressable button: fires its bound operations when clicked while clickable.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

class Button : public Behaviour {
    HR_TYPE(Button, Behaviour)

public:
    static void reflect(TypeBuilder<Button>& t) {
        t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
    }

    /// The button's object and every ancestor active, the component enabled and the
    /// button interactable: what a player could press.
    bool clickable() const;
    /// Presses the button as a player would; false (and nothing fired) when not clickable.
    bool click();

    void describe(nlohmann::json& out) const override { out["interactable"] = interactable; }

    bool interactable = true;
    EventList onClick;

    /// Called before the bound operations of every click (the game plays its click sound).
    static inline std::function<void(Button&)> onAnyClick;
};

} // namespace engine
