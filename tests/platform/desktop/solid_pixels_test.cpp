// Every solid pixel shaded, in a real window. Medium lays the depth of the solid meshes
// first and then shades only the pixels whose depth matches; were the two passes to place
// a corner a hair apart, the shaded pass would miss pixels and the sky would show through
// the scenery in specks. A red wall of boxes tilted every way, in front of a green wall,
// drawn far side first, must come out red and green only: not one pixel of the blue sky
// inside them, and the near boxes over the far wall wherever they overlap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <string>
#include <vector>

#include "child_process.h"
#include "demo_scene_test.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

// Plain colours, no shadows, no fog: a pixel is red, green or sky.
std::string wallScene() {
    std::string s = R"({"objects": [
 {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {"skyColor": "#0000ff",
   "ambientColor": "#ffffff", "fog": false}}]},
 {"name": "Sun", "rotation": [30, 180, 0], "components": [{"type": "Light", "fields": {"shadows": false,
   "intensity": 0}}]},
 {"name": "Camera", "position": [0, 0, 0], "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "FarWall", "position": [0, 0, 40], "components": [{"type": "MeshRenderer", "fields": {"primitive": 0,
   "size": [140, 90, 0.5], "color": "#00ff00", "castShadows": false}}]})";
    // Boxes tilted at many angles, side by side and overlapping, a little in front of
    // the far wall, so many of their edges and faces meet at shallow angles.
    int n = 0;
    for (int row = -3; row <= 3; ++row)
        for (int col = -4; col <= 4; ++col, ++n) {
            const float x = float(col) * 4.0f, y = float(row) * 3.5f;
            const float z = 20.0f + float((n * 7) % 5);
            s += R"(,
 {"name": "Box)" +
                 std::to_string(n) + R"(", "position": [)" + std::to_string(x) + ", " +
                 std::to_string(y) + ", " + std::to_string(z) + R"(], "rotation": [)" +
                 std::to_string((n * 37) % 90 - 45) + ", " + std::to_string((n * 53) % 90 - 45) +
                 ", " + std::to_string((n * 29) % 90 - 45) +
                 R"(], "components": [{"type": "MeshRenderer", "fields": {"primitive": )" +
                 std::to_string(n % 3) +
                 R"(, "size": [4, 4, 4], "color": "#ff0000", "castShadows": false}}]})";
        }
    return s + "\n]}";
}

class SolidPixels : public DemoSceneTest {
  protected:
    void SetUp() override {
        openFolder("hr_solid");
        if (IsSkipped()) return;
        std::ofstream(root_ / "scenes/wall.json") << wallScene();
    }
};

TEST_F(SolidPixels, NoSkyShowsThroughTheSceneryAtAnyLevel) {
    for (const char* level : {"0", "1", "2"}) {
        const std::string shot = (root_ / ("wall" + std::string(level) + ".png")).string();
        const ChildResult r = runDemo(mode_, {DESKTOP_DEMO_EXE, "--asset-root", root_.string(),
                                              "--scene", "wall", "--size", "640x360", "--frames",
                                              "2", "--quality", level, "--screenshot", shot});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << shot;
        // The far wall fills the whole view; smoothed edges blend red into green, never
        // into blue.
        int sky = 0, red = 0;
        for (int i = 0; i < w * h; ++i) {
            const int rr = px[i * 3], g = px[i * 3 + 1], b = px[i * 3 + 2];
            if (b > 40 && b > rr && b > g) ++sky;
            if (rr > 200 && g < 60) ++red;
        }
        stbi_image_free(px);
        EXPECT_EQ(sky, 0) << "level " << level << ": sky pixels inside the scenery";
        EXPECT_GT(red, w * h / 5) << "level " << level << ": the near boxes are hidden";
    }
}

} // namespace
} // namespace desktop_test
