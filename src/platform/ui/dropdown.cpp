/*
 * Keeps the chosen index within the options and tracks whether the list is open. A press released
 * over the widget toggles the list, and choose() closes it and hands a valid row to setValue().
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/world.h"

namespace engine {

int Dropdown::clampValue(int v) const {
    // With no options the upper bound would be -1, which std::clamp does not allow.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int v) {
    int before = value_;
    value_ = clampValue(v);
    if (value_ != before) fireEvents(onValueChanged, log(), Arg::ofInt(value_));
}

void Dropdown::show() {
    if (isInteractable() && !options.empty()) open_ = true;
}

void Dropdown::choose(int index) {
    // Closed before onValueChanged fires, and also when the index is refused.
    open_ = false;
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    setValue(index);
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    open_ = false;
}

void Dropdown::lateUpdate() {
    // The options may have shrunk since; clamping keeps the lookup below in range and fires no
    // event.
    value_ = clampValue(value_);
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[value_];
}

void Dropdown::onPointerUp(const PointerEvent&, bool inside) {
    bool wasPressed = pressed_;
    pressed_ = false;
    if (!wasPressed || !inside) return;
    if (open_)
        hide();
    else
        show();
}

void Dropdown::describe(nlohmann::json& out) const {
    out["value"] = value_;
    out["open"] = open_;
    out["options"] = options;
}

} // namespace engine
