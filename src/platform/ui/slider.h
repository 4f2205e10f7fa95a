// A value between minValue and maxValue, dragged along its rectangle.
//
// Desktop: nothing special: the slider moves its fillRect / handleRect anchors to the
// value every frame, so drawing their images shows it.
#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
    HR_TYPE(Slider, Selectable)

  public:
    static void reflect(TypeBuilder<Slider>& t) {
        t.field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .field("value", &Slider::value_)
            .field("fillRect", &Slider::fillRect)
            .field("handleRect", &Slider::handleRect)
            .field("onValueChanged", &Slider::onValueChanged);
        t.op("setValue", &Slider::setValue);
    }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Stretched from the left edge to the value (its anchorMax.x follows).
    Ref<RectTransform> fillRect;
    /// Moved to the value (its anchors' x follow).
    Ref<RectTransform> handleRect;
    /// Fired with the new value (a float) when it changes.
    EventList onValueChanged;

    /// Always within [minValue, maxValue] (rounded when wholeNumbers).
    float value() const { return clampValue(value_); }
    /// Clamps, and fires onValueChanged when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = clampValue(v); }
    /// 0..1 along the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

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
};

} // namespace engine
