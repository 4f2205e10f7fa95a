/*
 * Checks how a picture is placed in a rectangle of another shape. Covering keeps the rectangle and
 * returns the part of the picture to show as a 0..1 window, while fitting keeps the picture and
 * returns a smaller rectangle. Both are called directly with plain numbers, so no world or canvas
 * is needed.
 */
#include <gtest/gtest.h>

#include "platform/ui/image_fit.h"

using namespace engine;

namespace {

// A 16:9 backdrop on the screens a phone or desktop player may have.
struct CoverCase {
    const char* screen;
    ScreenRect rect;
    UvWindow expected;
};

TEST(ImageFit, CoverFillsEveryScreenAndCutsTheOverflowEvenly) {
    const CoverCase cases[] = {
        {"16:9, as made", {0, 0, 1280, 720}, {{0, 0}, {1, 1}}},
        {"4:3 cuts the sides", {0, 0, 1024, 768}, {{0.125f, 0}, {0.875f, 1}}},
        {"21:9 cuts top and bottom", {0, 0, 2560, 1080}, {{0, 0.125f}, {1, 0.875f}}},
        {"portrait cuts most of the width", {10, 20, 390, 844}, {{0.3700385f, 0}, {0.6299615f, 1}}},
    };
    for (const auto& c : cases) {
        const UvWindow uv = coverAspect(c.rect, 1920, 1080);
        EXPECT_NEAR(uv.min.x, c.expected.min.x, 1e-5) << c.screen;
        EXPECT_NEAR(uv.min.y, c.expected.min.y, 1e-5) << c.screen;
        EXPECT_NEAR(uv.max.x, c.expected.max.x, 1e-5) << c.screen;
        EXPECT_NEAR(uv.max.y, c.expected.max.y, 1e-5) << c.screen;
        // What is shown has the screen's proportions, so nothing is stretched.
        const float shown = (uv.max.x - uv.min.x) * 1920 / ((uv.max.y - uv.min.y) * 1080);
        EXPECT_NEAR(shown, c.rect.w / c.rect.h, 1e-3) << c.screen;
    }
}

TEST(ImageFit, FitKeepsTheWholePictureCentredInside) {
    // At full height the 2:1 picture is 200 wide; the spare 200 is halved, so x is 100 + 100.
    const ScreenRect wide = fitAspect({100, 50, 400, 100}, 200, 100);
    EXPECT_EQ(wide, (ScreenRect{200, 50, 200, 100}));
    const ScreenRect tall = fitAspect({0, 0, 100, 400}, 200, 100);
    EXPECT_EQ(tall, (ScreenRect{0, 175, 100, 50}));
}

TEST(ImageFit, PicturesOrRectanglesWithoutAreaChangeNothing) {
    const ScreenRect r{5, 5, 300, 200};
    EXPECT_EQ(fitAspect(r, 0, 100), r);
    EXPECT_EQ(fitAspect({5, 5, 0, 200}, 64, 64), (ScreenRect{5, 5, 0, 200}));
    // A missing size gives the whole 0..1 window instead of a division by zero.
    const UvWindow uv = coverAspect(r, 64, 0);
    EXPECT_EQ(uv.min.x, 0);
    EXPECT_EQ(uv.max.y, 1);
    const UvWindow flat = coverAspect({0, 0, 300, 0}, 64, 64);
    EXPECT_EQ(flat.max.x, 1);
    EXPECT_EQ(flat.min.y, 0);
}

} // namespace
