// A scroll bar: a value 0..1 and a handle of relative size 0..1 (also used as the
// two-position gear lever and the level pager's bar).
//
// Desktop: nothing special: the bar moves its handleRect anchors every frame.
#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

class Scrollbar : public Selectable {
    HR_TYPE(Scrollbar, Selectable)

  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void reflect(TypeBuilder<Scrollbar>& t) {
        t.field("value", &Scrollbar::value_)
            .field("size", &Scrollbar::size)
            .field("numberOfSteps", &Scrollbar::numberOfSteps)
            .field("direction", &Scrollbar::direction)
            .field("handleRect", &Scrollbar::handleRect)
            .field("onValueChanged", &Scrollbar::onValueChanged);
        t.op("setValue", &Scrollbar::setValue);
    }

    /// Handle length as a fraction of the bar, 0..1.
    float size = 0.2f;
    /// 0 or 1: continuous; n > 1: the value snaps to n evenly spaced steps.
    int numberOfSteps = 0;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;
    /// Fired with the new value (a float) when it changes.
    EventList onValueChanged;

    float value() const { return clampValue(value_); }
    /// Clamps to 0..1 and fires onValueChanged when it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = clampValue(v); }

    void onLoaded() override { value_ = clampValue(value_); }
    void lateUpdate() override { updateVisuals(); }
    void describe(nlohmann::json& out) const override;

    bool handlesDrag() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent&, bool) override { pressed_ = false; }

    void updateVisuals();

  private:
    float clampValue(float v) const;
    void dragTo(const PointerEvent& e);
    float value_ = 0;
    float grabOffset_ = 0;
};

} // namespace engine
