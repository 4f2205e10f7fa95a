#include "platform/ui/panel_corners.h"

#include <algorithm>

namespace engine {

float panelRounding(const ScreenRect& rect, float scale, float screenW, float screenH,
                    float cornerRadius) {
    if (cornerRadius == 0 || rect.w <= 0 || rect.h <= 0 || !(scale > 0)) return 0;
    const float shortSide = std::min(rect.w, rect.h);
    if (cornerRadius < 0) {
        // A panel that reaches across the whole window is a backdrop, not a card.
        const float slack = 1.0f;
        const bool fullWidth = rect.x <= slack && rect.x + rect.w >= screenW - slack;
        const bool fullHeight = rect.y <= slack && rect.y + rect.h >= screenH - slack;
        if (fullWidth || fullHeight) return 0;
        // Small squares (icons, swatches) stay recognisably square.
        return std::min(kPanelCornerRadius * scale, 0.3f * shortSide);
    }
    return std::min(cornerRadius * scale, 0.5f * shortSide);
}

} // namespace engine
