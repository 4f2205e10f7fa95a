/*
 * Keeps an image's fill share within 0..1 and reports its state.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::setFillAmount(float f) {
    // NaN would pass through std::clamp, so it becomes 0.
    fillAmount_ = std::isnan(f) ? 0 : std::clamp(f, 0.0f, 1.0f);
}

void Image::describe(nlohmann::json& out) const {
    out["imageEnabled"] = isActiveAndEnabled();
    out["fillAmount"] = fillAmount_;
    out["alpha"] = color.a;
    out["sprite"] = sprite ? sprite->assetPath : std::string();
}

} // namespace engine
