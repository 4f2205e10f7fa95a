#include "platform/vehicle/mirror_layout.h"

#include <cmath>

#include "platform/vehicle/chase_camera.h"

namespace engine {

namespace {

// Reference pixels from the right edge to the left side of the HUD's right column (the
// nitro bar), with a gap; and from the left edge past the checkpoint button.
constexpr float kRightColumn = 218;
constexpr float kLeftColumn = 185;

} // namespace

float hudScale(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    return std::sqrt(float(width) / 1280.0f * float(height) / 720.0f);
}

MirrorRect mirrorRectOnScreen(int view, int side, int width, int height) {
    const float w = float(width), h = float(height), s = hudScale(width, height);
    MirrorRect r;
    if (view == ChaseCamera::Cab) {
        // Tall mirrors either side of the windscreen, a little above the middle, inside the
        // controls at the screen's edges.
        r.h = 0.3f * h;
        r.w = r.h * 0.62f;
        r.y = 0.42f * h;
        r.x = side == 0 ? kLeftColumn * s : w - kRightColumn * s - r.w;
    } else {
        // Small insets below the top row of buttons: the left one at the corner, the right
        // one beside the nitro bar.
        r.h = 0.13f * h;
        r.w = r.h * 4.0f / 3.0f;
        r.y = h - 0.17f * h - r.h;
        r.x = side == 0 ? 0.02f * h : w - kRightColumn * s - r.w;
    }
    return r;
}

} // namespace engine
