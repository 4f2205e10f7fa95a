// The sun's shadows in a real window: a tall post throws its shadow across a box and up a
// slope. The same scene drawn once more with the post casting nothing shows exactly
// where the shadow fell: darker pixels on the box's top and on the slope.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <vector>

#include "child_process.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

std::string scene(bool postCasts) {
    return std::string(R"({"objects": [
 {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {"skyColor": "#7fb2ff",
   "ambientColor": "#5a6678", "fog": false}}]},
 {"name": "Sun", "rotation": [50, 0, 0], "components": [{"type": "Light", "fields": {"shadows": true}}]},
 {"name": "Camera", "position": [-16, 10, -8], "rotation": [28, 90, 0],
  "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "Ground", "components": [{"type": "MeshRenderer", "fields": {"primitive": 3, "size": [80, 1, 80],
   "color": "#9a9a9a"}}]},
 {"name": "Slope", "position": [0, 2, 0], "components": [{"type": "MeshRenderer", "fields": {"primitive": 4,
   "size": [12, 4, 12], "color": "#40c040"}}]},
 {"name": "Truck", "position": [0, 0.6, -7.5], "components": [{"type": "MeshRenderer", "fields": {
   "size": [3, 1.2, 2], "color": "#d03030"}}]},
 {"name": "Post", "position": [0, 7, -11], "components": [{"type": "MeshRenderer", "fields": {
   "size": [1.2, 14, 1.2], "color": "#e0e0e0", "castShadows": )") +
           (postCasts ? "true" : "false") + R"(}}]}
]})";
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

Picture load(const std::string& file) {
    Picture p;
    int n = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3)) {
        p.rgb.assign(data, data + std::size_t(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

class SunShadows : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        const auto mode = windowMode(why);
        if (!mode) GTEST_SKIP() << "no way to open a window here: " << why;
        root_ = fs::temp_directory_path() /
                ("hr_sun_shadows_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes/shadowed.json") << scene(true);
        std::ofstream(root_ / "scenes/unshadowed.json") << scene(false);
        mode_ = *mode;
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    /// Draws `name` at quality `level` (0 is the best).
    Picture shoot(const std::string& name, const std::string& level) {
        const std::string shot = (root_ / (name + level + ".png")).string();
        const ChildResult r = runDemo(mode_, {DESKTOP_DEMO_EXE, "--asset-root", root_.string(),
                                              "--scene", name, "--size", "640x360", "--frames", "3",
                                              "--quality", level, "--screenshot", shot});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return load(shot);
    }
    /// Pixels of the hue `isHue` in both pictures that are clearly darker in `lit`'s
    /// counterpart `shadowed`.
    template <class Hue>
    static int darkened(const Picture& shadowed, const Picture& lit, Hue isHue) {
        int n = 0;
        for (int y = 0; y < lit.h; ++y)
            for (int x = 0; x < lit.w; ++x) {
                const unsigned char *s = shadowed.at(x, y), *l = lit.at(x, y);
                if (!isHue(s) || !isHue(l)) continue;
                if (s[0] + s[1] + s[2] < 0.75 * (l[0] + l[1] + l[2])) ++n;
            }
        return n;
    }
    fs::path root_;
    std::string mode_;
};

bool green(const unsigned char* c) {
    return c[1] > c[0] + 15 && c[1] > c[2] + 15;
}
bool red(const unsigned char* c) {
    return c[0] > c[1] + 15 && c[0] > c[2] + 15;
}

TEST_F(SunShadows, APostShadowsTheSlopeAndTheTruckOnTheShadowedLevels) {
    for (const char* level : {"0", "1"}) {
        const Picture shadowed = shoot("shadowed", level), lit = shoot("unshadowed", level);
        ASSERT_EQ(shadowed.w, 640);
        ASSERT_EQ(lit.w, 640);
        EXPECT_GT(darkened(shadowed, lit, green), 300) << "on the slope, level " << level;
        EXPECT_GT(darkened(shadowed, lit, red), 100) << "on the truck, level " << level;
    }
}

TEST_F(SunShadows, TheCheapestLevelCastsNone) {
    const Picture shadowed = shoot("shadowed", "2"), lit = shoot("unshadowed", "2");
    ASSERT_EQ(shadowed.w, 640);
    EXPECT_EQ(darkened(shadowed, lit, green), 0);
    EXPECT_EQ(darkened(shadowed, lit, red), 0);
}

} // namespace
} // namespace desktop_test
