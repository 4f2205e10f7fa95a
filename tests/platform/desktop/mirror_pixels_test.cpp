// How many pixels a side mirror's picture is drawn at: no more than it covers on the
// screen when the quality level asks, its shape kept, never bigger than the scene asks.
#include <gtest/gtest.h>

#include "platform/desktop/mirror_pass.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/mirror_layout.h"

namespace {

using engine::mirrorPicturePixels;
using engine::MirrorRect;

struct Case {
    const char* what;
    int width, height;
    MirrorRect onScreen;
    bool fit;
    int expectW, expectH;
};

TEST(MirrorPicturePixels, FitsTheScreenKeepingItsShape) {
    const Case cases[] = {
        {"asked to keep the scene's size", 240, 180, {0, 0, 125, 94}, false, 240, 180},
        {"a small inset: shrunk to it", 240, 180, {0, 0, 124.8f, 93.6f}, true, 125, 94},
        {"a place bigger than the picture: unchanged", 240, 180, {0, 0, 400, 300}, true, 240, 180},
        // A tall place: the height decides, so the picture still fills it unstretched.
        {"a tall place wider than needed in height", 240, 180, {0, 0, 134, 216}, true, 240, 180},
        {"a tall narrow place", 240, 180, {0, 0, 60, 90}, true, 120, 90},
        {"a tiny place: no smaller than 16", 240, 180, {0, 0, 4, 3}, true, 22, 16},
        {"a scene's picture under 16 stays as it is", 12, 10, {0, 0, 2, 2}, true, 12, 10},
        {"an empty place", 240, 180, {0, 0, 0, 0}, true, 22, 16},
    };
    for (const Case& c : cases) {
        const engine::PicturePixels p = mirrorPicturePixels(c.width, c.height, c.onScreen, c.fit);
        EXPECT_EQ(p.width, c.expectW) << c.what;
        EXPECT_EQ(p.height, c.expectH) << c.what;
    }
}

TEST(MirrorPicturePixels, ChaseInsetsAt720pDrawAboutAQuarterOfThePixels) {
    // The figure the Medium frame relies on: the chase view's insets at 1280x720.
    for (int side = 0; side < 2; ++side) {
        const MirrorRect r =
            engine::mirrorRectOnScreen(engine::ChaseCamera::Chase, side, 1280, 720);
        const engine::PicturePixels p = mirrorPicturePixels(240, 180, r, true);
        EXPECT_GE(float(p.width), r.w) << side;
        EXPECT_GE(float(p.height), r.h) << side;
        EXPECT_LT(p.width * p.height, 240 * 180 / 3) << side;
    }
}

} // namespace
