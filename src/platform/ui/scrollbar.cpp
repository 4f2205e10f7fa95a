/*
 * Turns presses and drags into a value from 0 to 1 and places the handle to match. Pointer events
 * go through dragTo to setValue, which clamps, snaps and notifies, and then updateVisuals writes
 * the handle's anchors. Both dragTo and updateVisuals flip the value for the reversed directions,
 * so a change to one needs the same change in the other.
 */
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace engine {

float Scrollbar::clampValue(float v) const {
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    // n steps have n - 1 gaps between them: with 3 steps, 0.6 becomes round(1.2) / 2 = 0.5. A
    // single step would divide by zero, so it counts as continuous.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::setValue(float v) {
    float before = value();
    value_ = clampValue(v);
    if (value_ != before) fireEvents(onValueChanged, log(), Arg::ofFloat(value_));
}

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    float s = std::clamp(size, 0.0f, 1.0f);
    float v = value();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (reversed) v = 1 - v;
    // The handle takes up s of the bar, leaving 1 - s to travel: size 0.2 at value 0.5 spans 0.4
    // to 0.6.
    float lo = v * (1 - s), hi = lo + s;
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    if (horizontal) {
        handle->anchorMin.x = lo;
        handle->anchorMax.x = hi;
    } else {
        handle->anchorMin.y = lo;
        handle->anchorMax.y = hi;
    }
}

void Scrollbar::dragTo(const PointerEvent& e) {
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float length = horizontal ? e.rect.w : e.rect.h;
    float travel = length * (1 - std::clamp(size, 0.0f, 1.0f));
    if (travel <= 0) return;
    // Screen y grows downwards; bottom-to-top bars grow upwards.
    float along = horizontal ? e.position.x - e.rect.x : (e.rect.y + e.rect.h) - e.position.y;
    // Taking off half the handle's length centres it on the pointer: 100 pixels along a 200 pixel
    // bar with size 0.2 gives (100 - 20) / 160 = 0.5.
    float t = (along - grabOffset_ - length * std::clamp(size, 0.0f, 1.0f) * 0.5f) / travel;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    setValue(reversed ? 1 - t : t);
    updateVisuals();
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
    pressed_ = true;
    grabOffset_ = 0;
    dragTo(e);
}

void Scrollbar::onPointerDrag(const PointerEvent& e) {
    dragTo(e);
}

void Scrollbar::describe(nlohmann::json& out) const {
    out["value"] = value();
    out["size"] = size;
}

} // namespace engine
