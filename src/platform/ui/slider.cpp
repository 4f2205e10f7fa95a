/*
 * Maps a pointer's horizontal position to a value between two bounds, and that value back to
 * anchors. Drags pass through setNormalizedValue to setValue, which fires the event only on a real
 * change, and then updateVisuals moves the fill and the handle.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace engine {

float Slider::clampValue(float v) const {
    // The bounds may be set in reverse, while std::clamp needs lo <= hi. NaN is replaced first
    // because clamping would let it through.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    float before = value();
    value_ = clampValue(v);
    if (value_ != before) fireEvents(onValueChanged, log(), Arg::ofFloat(value_));
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed bounds still count from minValue: from 10 down to 0, a value of 7 gives -3 / -10 =
    // 0.3.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::dragTo(const PointerEvent& e) {
    if (e.rect.w <= 0) return;
    setNormalizedValue((e.position.x - e.rect.x) / e.rect.w);
    updateVisuals();
}

void Slider::onPointerDown(const PointerEvent& e) {
    pressed_ = true;
    dragTo(e);
}

void Slider::onPointerDrag(const PointerEvent& e) {
    dragTo(e);
}

void Slider::describe(nlohmann::json& out) const {
    out["value"] = value();
    out["minValue"] = minValue;
    out["maxValue"] = maxValue;
}

} // namespace engine
