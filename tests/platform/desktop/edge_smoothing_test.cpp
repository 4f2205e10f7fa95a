// Smooth edges in a real window: a dark panel whose top edge runs a few degrees off level
// across a light wall. Drawn with plain pixels such an edge climbs in stair steps, a whole
// pixel at a time; smoothed, the edge's height moves on by a fraction of a pixel from one
// column to the next. High (extra samples) and Medium (a filter over the picture) must
// both smooth it; Low keeps its stairs, which shows the measure sees them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <vector>

#include "child_process.h"
#include "demo_scene_test.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

// The camera looks straight at the wall; no sun shadow, no fog: only the edge varies.
const char* kScene = R"({"objects": [
 {"name": "Sky", "components": [{"type": "RenderSettings", "fields": {"skyColor": "#7fb2ff",
   "ambientColor": "#909090", "fog": false}}]},
 {"name": "Sun", "rotation": [30, 180, 0], "components": [{"type": "Light", "fields": {"shadows": false}}]},
 {"name": "Camera", "position": [0, 0, 0], "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
 {"name": "Wall", "position": [0, 0, 12], "components": [{"type": "MeshRenderer", "fields": {"primitive": 0,
   "size": [60, 40, 0.2], "color": "#f0f0f0", "castShadows": false}}]},
 {"name": "Panel", "position": [0, -5, 11], "rotation": [0, 0, 4], "components": [{"type": "MeshRenderer",
   "fields": {"primitive": 0, "size": [60, 10, 0.2], "color": "#101010", "castShadows": false}}]}
]})";

struct Grey {
    int w = 0, h = 0;
    std::vector<float> v; // 0 .. 1
    float at(int x, int y) const { return v[std::size_t(y) * w + x]; }
};

Grey loadGrey(const std::string& file) {
    Grey g;
    int n = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &g.w, &g.h, &n, 3)) {
        g.v.resize(std::size_t(g.w) * g.h);
        for (std::size_t i = 0; i < g.v.size(); ++i)
            g.v[i] = (data[i * 3] + data[i * 3 + 1] + data[i * 3 + 2]) / (3.0f * 255.0f);
        stbi_image_free(data);
    }
    return g;
}

/// The largest jump of the edge's height between neighbouring columns, in pixels: each
/// column's height is how much of a band of rows across the edge is light.
float largestStep(const Grey& g, int x0, int x1, int y0, int y1) {
    float dark = 1, light = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            dark = std::min(dark, g.at(x, y));
            light = std::max(light, g.at(x, y));
        }
    std::vector<float> height;
    for (int x = x0; x < x1; ++x) {
        float h = 0;
        for (int y = y0; y < y1; ++y)
            h += std::clamp((g.at(x, y) - dark) / std::max(light - dark, 0.01f), 0.0f, 1.0f);
        height.push_back(h);
    }
    float step = 0;
    for (std::size_t i = 1; i < height.size(); ++i)
        step = std::max(step, std::fabs(height[i] - height[i - 1]));
    return step;
}

class EdgeSmoothing : public DemoSceneTest {
  protected:
    void SetUp() override {
        openFolder("hr_edges");
        if (IsSkipped()) return;
        std::ofstream(root_ / "scenes/edge.json") << kScene;
    }
    Grey shoot(const std::string& level) {
        const std::string shot = (root_ / ("edge" + level + ".png")).string();
        const ChildResult r = runDemo(mode_, {DESKTOP_DEMO_EXE, "--asset-root", root_.string(),
                                              "--scene", "edge", "--size", "1280x720", "--frames",
                                              "2", "--quality", level, "--screenshot", shot});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return loadGrey(shot);
    }
};

TEST_F(EdgeSmoothing, HighAndMediumSmoothAShallowEdgeLowShowsItsStairs) {
    struct Case {
        const char* level;
        bool smooth;
    };
    for (const Case c : {Case{"0", true}, Case{"1", true}, Case{"2", false}}) {
        const Grey g = shoot(c.level);
        ASSERT_EQ(g.w, 1280) << c.level;
        // The edge crosses the middle of the picture; the band holds it over these columns.
        const float step = largestStep(g, 340, 940, 300, 420);
        if (c.smooth)
            EXPECT_LT(step, 0.5f) << "level " << c.level << ": the edge climbs in stairs";
        else
            EXPECT_GT(step, 0.7f) << "level " << c.level << ": the measure sees no stairs";
    }
}

} // namespace
} // namespace desktop_test
