// A choice among text options. Pressing it opens a list below it (above everything else
// on screen); choosing a row sets the value and reports it, pressing elsewhere closes it.
//
// Desktop: draw the dropdown's own image and captionText like any widget; while `open`,
// UiFrame holds one DropdownItem node per option (and a full-screen DropdownBlocker
// under them) on top of everything: draw those rows.
#pragma once

#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace engine {

class Dropdown : public Selectable {
    HR_TYPE(Dropdown, Selectable)

  public:
    static void reflect(TypeBuilder<Dropdown>& t) {
        t.field("options", &Dropdown::options)
            .field("value", &Dropdown::value_)
            .field("captionText", &Dropdown::captionText)
            .field("onValueChanged", &Dropdown::onValueChanged);
        t.op("show", &Dropdown::show).op("hide", &Dropdown::hide).op("choose", &Dropdown::choose);
    }

    std::vector<std::string> options;
    /// Shows the chosen option's text.
    Ref<Text> captionText;
    /// Fired with the new value (an int) when it changes.
    EventList onValueChanged;

    int value() const { return value_; }
    /// Clamps to the options and fires onValueChanged when the value changed.
    void setValue(int v);
    void setValueWithoutNotify(int v) { value_ = clampValue(v); }
    bool isOpen() const { return open_; }
    void show();
    void hide() { open_ = false; }
    /// As a player picking row `index` from the open list: sets the value and closes.
    void choose(int index);

    void onLoaded() override { value_ = clampValue(value_); }
    void onDisable() override;
    void lateUpdate() override;
    void describe(nlohmann::json& out) const override;

    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&, bool inside) override;

  private:
    int clampValue(int v) const;
    int value_ = 0;
    bool open_ = false;
};

} // namespace engine
