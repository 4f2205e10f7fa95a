// Every kind of widget and a textured mesh in one picture, drawn by the demo program from
// a scene written here, with a real click (through SDL's queue) opening a dropdown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <stb_image_write.h>
#include <vector>

#include "child_process.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

// All widgets sit on a 1280x720 canvas shown at 1280x720 (scale 1) with their anchors at
// the bottom-left, so screen x = canvas x and screen y = 720 - canvas y.
const char* kGallery = R"({"objects": [
 {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {"skyColor": "#3366cc", "fog": false,
                                                                     "ambientColor": "#808080"}}]},
 {"name": "Sun", "rotation": [30, 0, 0], "components": [{"type": "Light", "fields": {"shadows": false}}]},
 {"name": "Camera", "position": [0, 0, -4], "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "TexturedBox", "position": [2.5, -1.5, 0], "rotation": [0, 0, 0],
  "components": [{"type": "MeshRenderer", "fields": {"size": [1.2, 1.2, 1.2], "material": "materials/checker.json"}}]},
 {"name": "UI", "components": [{"type": "RectTransform", "fields": {}}, {"type": "Canvas", "fields": {}}], "children": [
  {"name": "Sprite", "components": [RT(150, 600, 128, 128), {"type": "Image", "fields": {"sprite": "textures/checker.png"}}]},
  {"name": "Radial", "components": [RT(400, 600, 128, 128),
     {"type": "Image", "fields": {"color": "#ff00ff", "fillMethod": 3, "fillAmount": 0.25, "fillClockwise": true}}]},
  {"name": "HFill", "components": [RT(650, 600, 128, 128),
     {"type": "Image", "fields": {"color": "#00ff00", "fillMethod": 1, "fillAmount": 0.5, "fillOrigin": 0}}]},
  {"name": "Rotated", "rotation": [0, 0, 45], "components": [RT(900, 600, 100, 100), {"type": "Image", "fields": {"color": "#ff8000"}}]},
  {"name": "Outlined", "components": [RT(1100, 600, 80, 80), {"type": "Image", "fields": {"color": "#ffffff"}},
     {"type": "Outline", "fields": {"color": "#ff0000", "distance": [6, -6]}}]},
  {"name": "Slider", "components": [RT(250, 350, 300, 40), {"type": "Image", "fields": {"color": "#808080"}},
     {"type": "Slider", "fields": {"value": 0.25, "fillRect": {"ref": "sliderFill"}, "handleRect": {"ref": "sliderHandle"}}}],
   "children": [
     {"name": "Fill", "components": [{"type": "RectTransform", "id": "sliderFill", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                     {"type": "Image", "fields": {"color": "#00c000"}}]},
     {"name": "Handle", "components": [{"type": "RectTransform", "id": "sliderHandle", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [16, 0]}},
                                       {"type": "Image", "fields": {"color": "#ffffff"}}]}]},
  {"name": "Scrollbar", "components": [RT(250, 250, 300, 30), {"type": "Image", "fields": {"color": "#808080"}},
     {"type": "Scrollbar", "fields": {"value": 1, "size": 0.2, "handleRect": {"ref": "barHandle"}}}],
   "children": [
     {"name": "Handle", "components": [{"type": "RectTransform", "id": "barHandle", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                       {"type": "Image", "fields": {"color": "#ffffff"}}]}]},
  {"name": "Dropdown", "components": [RT(700, 350, 200, 48), {"type": "Image", "fields": {"color": "#f0f0f0"}},
     {"type": "Dropdown", "fields": {"options": ["Low", "Medium", "High"], "value": 1, "captionText": {"ref": "caption"}}}],
   "children": [
     {"name": "Caption", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                                        {"type": "Text", "id": "caption", "fields": {"text": "Medium", "fontSize": 24}}]}]},
  {"name": "Mask", "components": [RT(1000, 350, 200, 100), {"type": "RectMask", "fields": {}}], "children": [
     {"name": "Wide", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 60]}}, {"type": "Image", "fields": {"color": "#ff0000"}}]}]},
  {"name": "HeldButton", "components": [RT(560, 120, 120, 60), {"type": "Image", "fields": {"color": "#ffffff"}},
     {"type": "Button", "fields": {"pressedColor": "#ff0000"}}]},
  {"name": "DisabledButton", "components": [RT(720, 120, 120, 60), {"type": "Image", "fields": {"color": "#ffffff"}},
     {"type": "Button", "fields": {"interactable": false, "disabledColor": "#00000080"}}]},
  {"name": "Label", "components": [RT(250, 120, 400, 120),
     {"type": "Text", "fields": {"text": "Wrapped text on two lines or more", "fontSize": 40, "color": "#ffffff", "wrap": true}}]}
 ]}
]})";

std::string expand(std::string text) {
    // RT(x, y, w, h): a rectangle centred on canvas point x, y.
    for (std::size_t at; (at = text.find("RT(")) != std::string::npos;) {
        const std::size_t close = text.find(')', at);
        float x, y, w, h;
        std::sscanf(text.c_str() + at, "RT(%f, %f, %f, %f)", &x, &y, &w, &h);
        char buf[256];
        std::snprintf(
            buf, sizeof buf,
            R"({"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [%g, %g], "sizeDelta": [%g, %g]}})",
            x, y, w, h);
        text.replace(at, close - at + 1, buf);
    }
    return text;
}

/// A 64x64 picture in four quadrants: red top-left, blue top-right, green bottom-left,
/// yellow bottom-right, so a flipped or mirrored upload shows.
void writeChecker(const fs::path& file) {
    std::vector<unsigned char> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = &px[(y * 64 + x) * 4];
            const bool right = x >= 32, bottom = y >= 32;
            const unsigned char c[4][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 0}};
            const int q = (bottom ? 2 : 0) + (right ? 1 : 0);
            p[0] = c[q][0], p[1] = c[q][1], p[2] = c[q][2], p[3] = 255;
        }
    stbi_write_png(file.c_str(), 64, 64, 4, px.data(), 64 * 4);
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* p = &rgb[(std::size_t(y) * w + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

std::string show(std::array<int, 3> c) {
    return "rgb(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) +
           ")";
}

bool near(std::array<int, 3> c, int r, int g, int b, int tolerance = 40) {
    return std::abs(c[0] - r) <= tolerance && std::abs(c[1] - g) <= tolerance &&
           std::abs(c[2] - b) <= tolerance;
}

class WidgetGallery : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string why;
        const auto mode = windowMode(why);
        if (!mode) {
            skipReason_ = "no way to open a window here: " + why;
            return;
        }
        root_ = fs::temp_directory_path() / ("hr_gallery_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "textures");
        fs::create_directories(root_ / "materials");
        writeChecker(root_ / "textures/checker.png");
        std::ofstream(root_ / "materials/checker.json")
            << R"({"type": "Material", "fields": {"color": "#ffffff", "mainTexture": "textures/checker.png",
                  "floats": [{"name": "emission", "value": 0.5}]}})";
        std::ofstream(root_ / "scenes/gallery.json") << expand(kGallery);
        const std::string shot = (root_ / "shot.png").string();
        // A finger goes down on the held button and stays; then the mouse clicks the
        // dropdown (canvas 700, 350 -> screen 700, 370) open. Its list then covers the
        // screen for presses, but the finger's press began before and goes on.
        run_ = runDemo(*mode, {DESKTOP_DEMO_EXE, "--asset-root", root_.string(), "--scene",
                               "gallery", "--size", "1280x720", "--frames", "6", "--click",
                               "700,370@2", "--touch", "560,600@1", "--screenshot", shot});
        int n = 0;
        if (unsigned char* data = stbi_load(shot.c_str(), &picture_.w, &picture_.h, &n, 3)) {
            picture_.rgb.assign(data, data + std::size_t(picture_.w) * picture_.h * 3);
            stbi_image_free(data);
        }
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // HR_KEEP_GALLERY=1 keeps the folder (and its shot.png) for a look by eye.
        if (!root_.empty() && !std::getenv("HR_KEEP_GALLERY")) fs::remove_all(root_, ec);
    }
    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_EQ(run_.exitCode, 0) << run_.output;
        ASSERT_EQ(picture_.w, 1280) << run_.output;
    }
    const Picture& pic() const { return picture_; }

    static inline fs::path root_;
    static inline std::string skipReason_;
    static inline ChildResult run_;
    static inline Picture picture_;
};

TEST_F(WidgetGallery, SpriteIsDrawnUprightAndUnmirrored) {
    EXPECT_TRUE(near(pic().at(118, 88), 255, 0, 0)) << show(pic().at(118, 88));
    EXPECT_TRUE(near(pic().at(182, 88), 0, 0, 255)) << show(pic().at(182, 88));
    EXPECT_TRUE(near(pic().at(118, 152), 0, 255, 0)) << show(pic().at(118, 152));
    EXPECT_TRUE(near(pic().at(182, 152), 255, 255, 0)) << show(pic().at(182, 152));
}

TEST_F(WidgetGallery, RadialFillSweepsClockwiseFromTheTop) {
    // A quarter turn clockwise from 12 o'clock: the top-right quarter only.
    EXPECT_TRUE(near(pic().at(432, 88), 255, 0, 255)) << show(pic().at(432, 88));
    EXPECT_FALSE(near(pic().at(368, 88), 255, 0, 255)) << "top-left " << show(pic().at(368, 88));
    EXPECT_FALSE(near(pic().at(432, 152), 255, 0, 255))
        << "bottom-right " << show(pic().at(432, 152));
}

TEST_F(WidgetGallery, HorizontalFillShowsTheLeftPart) {
    EXPECT_TRUE(near(pic().at(610, 120), 0, 255, 0)) << show(pic().at(610, 120));
    EXPECT_FALSE(near(pic().at(690, 120), 0, 255, 0)) << show(pic().at(690, 120));
}

TEST_F(WidgetGallery, RotationTurnsTheWidget) {
    // A 100 px square turned 45 degrees: its old corner is empty, the diamond's top
    // point reaches above where the square's edge was.
    EXPECT_FALSE(near(pic().at(855, 75), 255, 128, 0)) << show(pic().at(855, 75));
    EXPECT_TRUE(near(pic().at(900, 56), 255, 128, 0)) << show(pic().at(900, 56));
}

TEST_F(WidgetGallery, OutlineSurroundsTheImage) {
    EXPECT_TRUE(near(pic().at(1100, 120), 255, 255, 255)) << show(pic().at(1100, 120));
    EXPECT_TRUE(near(pic().at(1056, 120), 255, 0, 0))
        << "left of the image " << show(pic().at(1056, 120));
    EXPECT_TRUE(near(pic().at(1100, 164), 255, 0, 0))
        << "below the image " << show(pic().at(1100, 164));
}

TEST_F(WidgetGallery, SliderShowsItsValue) {
    // Value 0.25 of a bar from x 100 to 400: filled to 175, with the handle there.
    EXPECT_TRUE(near(pic().at(130, 370), 0, 192, 0)) << show(pic().at(130, 370));
    EXPECT_TRUE(near(pic().at(300, 370), 128, 128, 128)) << show(pic().at(300, 370));
    EXPECT_TRUE(near(pic().at(175, 370), 255, 255, 255)) << show(pic().at(175, 370));
}

TEST_F(WidgetGallery, ScrollbarHandleSitsAtItsValue) {
    EXPECT_TRUE(near(pic().at(370, 470), 255, 255, 255)) << show(pic().at(370, 470));
    EXPECT_TRUE(near(pic().at(130, 470), 128, 128, 128)) << show(pic().at(130, 470));
}

TEST_F(WidgetGallery, ClickedDropdownShowsItsListWithTheChosenRowMarked) {
    // Rows of the dropdown's height below it: Low 394..442, Medium 442..490, High 490..538.
    EXPECT_TRUE(near(pic().at(790, 418), 255, 255, 255, 10)) << show(pic().at(790, 418));
    EXPECT_TRUE(near(pic().at(790, 466), 214, 232, 255, 10)) << show(pic().at(790, 466));
    EXPECT_TRUE(near(pic().at(790, 514), 255, 255, 255, 10)) << show(pic().at(790, 514));
    // Each row carries its option's text: dark pixels near its left edge.
    for (int rowTop : {394, 442, 490}) {
        int dark = 0;
        for (int y = rowTop + 8; y < rowTop + 40; ++y)
            for (int x = 610; x < 700; ++x)
                if (pic().at(x, y)[0] < 100) ++dark;
        EXPECT_GT(dark, 40) << "row at " << rowTop;
    }
}

TEST_F(WidgetGallery, ButtonsShowTheirStateColours) {
    EXPECT_TRUE(near(pic().at(560, 600), 255, 0, 0)) << "held " << show(pic().at(560, 600));
    // Half-transparent black over the sky: darker than the sky beside it, not white.
    const auto disabled = pic().at(720, 600), sky = pic().at(720, 560);
    EXPECT_LT(disabled[2] + 40, sky[2]) << show(disabled) << " vs sky " << show(sky);
    EXPECT_LT(disabled[0], 200) << show(disabled);
}

TEST_F(WidgetGallery, RectMaskClipsItsChildren) {
    EXPECT_TRUE(near(pic().at(950, 370), 255, 0, 0)) << show(pic().at(950, 370));
    EXPECT_FALSE(near(pic().at(880, 370), 255, 0, 0))
        << "outside the mask " << show(pic().at(880, 370));
    EXPECT_FALSE(near(pic().at(1120, 370), 255, 0, 0))
        << "outside the mask " << show(pic().at(1120, 370));
}

TEST_F(WidgetGallery, WrappedTextTakesSeveralLines) {
    // White text in a 400 x 120 box centred on screen point 250, 600: ink in at least two
    // separate bands of rows.
    int bands = 0;
    bool inInk = false;
    for (int y = 540; y < 660; ++y) {
        bool ink = false;
        for (int x = 50; x < 450 && !ink; ++x)
            if (near(pic().at(x, y), 255, 255, 255, 30)) ink = true;
        if (ink && !inInk) ++bands;
        inInk = ink;
    }
    EXPECT_GE(bands, 2);
}

TEST_F(WidgetGallery, MeshTextureIsUprightOnTheFaceTowardTheCamera) {
    // The box's near face spans about x 988..1208 and y 525..745 (its bottom off screen);
    // lit by the sun, so compare hues rather than exact colours.
    auto hue = [](std::array<int, 3> c) {
        if (c[0] > c[1] + 60 && c[0] > c[2] + 60) return 'r';
        if (c[2] > c[0] + 60 && c[2] > c[1] + 60) return 'b';
        if (c[1] > c[0] + 60 && c[1] > c[2] + 60) return 'g';
        if (c[0] > c[2] + 60 && c[1] > c[2] + 60) return 'y';
        return '?';
    };
    EXPECT_EQ(hue(pic().at(1043, 580)), 'r') << show(pic().at(1043, 580));
    EXPECT_EQ(hue(pic().at(1153, 580)), 'b') << show(pic().at(1153, 580));
    EXPECT_EQ(hue(pic().at(1043, 700)), 'g') << show(pic().at(1043, 700));
    EXPECT_EQ(hue(pic().at(1153, 700)), 'y') << show(pic().at(1153, 700));
}

TEST_F(WidgetGallery, MeshMaterialTextureIsShown) {
    int green = 0, yellow = 0;
    for (int y = 500; y < 700; ++y)
        for (int x = 900; x < 1200; ++x) {
            const auto c = pic().at(x, y);
            if (c[1] > c[0] + 60 && c[1] > c[2] + 60) ++green;
            if (c[0] > 150 && c[1] > 150 && c[2] < 80) ++yellow;
        }
    EXPECT_GT(green, 200);
    EXPECT_GT(yellow, 200);
}

} // namespace
} // namespace desktop_test
