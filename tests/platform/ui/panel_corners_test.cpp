// Plain panels round their corners, except backdrops that span the window; a panel's
// own radius wins, and nothing rounds past half its short side.
#include <gtest/gtest.h>

#include "platform/ui/panel_corners.h"

namespace {

using engine::ScreenRect;

// cornerRadius is in unscaled units: -1 means the panel has none of its own, 0 asks for square
// corners. expected is in screen pixels.
struct CornerCase {
    const char* what;
    ScreenRect rect;
    float scale, cornerRadius, expected;
};

TEST(PanelCorners, EachKindOfPanelGetsItsRounding) {
    // The window size decides what counts as a backdrop; spanning just one side of it is enough,
    // as the bar and the strip show.
    const float W = 1280, H = 720;
    for (const CornerCase& c : {
             // The default is 14 times the scale, held to 0.3 of the short side: the 30 px swatch
             // gets 9. An own radius is scaled too, 20 * 1.5 = 30, and 50 on a panel 20 high is
             // cut to 10.
             CornerCase{"a card", {400, 200, 480, 300}, 1.0f, -1, 14.0f},
             CornerCase{"a card on a big screen", {400, 200, 960, 600}, 2.0f, -1, 28.0f},
             CornerCase{"a small swatch stays squarish", {10, 10, 30, 30}, 1.0f, -1, 9.0f},
             CornerCase{"a full-window backdrop", {0, 0, 1280, 720}, 1.0f, -1, 0.0f},
             CornerCase{"a bar across the top", {0, 0, 1280, 80}, 1.0f, -1, 0.0f},
             CornerCase{"a strip down one side", {0, 0, 200, 720}, 1.0f, -1, 0.0f},
             CornerCase{"asked square", {400, 200, 480, 300}, 1.0f, 0, 0.0f},
             CornerCase{"its own radius", {400, 200, 480, 300}, 1.5f, 20, 30.0f},
             CornerCase{"a pill at most", {400, 200, 480, 20}, 1.0f, 50, 10.0f},
             CornerCase{"nothing to draw", {400, 200, 0, 300}, 1.0f, -1, 0.0f},
         })
        EXPECT_FLOAT_EQ(engine::panelRounding(c.rect, c.scale, W, H, c.cornerRadius), c.expected)
            << c.what;
}

} // namespace
