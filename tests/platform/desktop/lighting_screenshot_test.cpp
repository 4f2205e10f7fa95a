// The sun's shadows in a real window: a tall post throws its shadow across a box and up a
// slope. The same scene drawn once more with the post casting nothing shows exactly
// where the shadow fell: darker pixels on the box's top and on the slope. The post and the
// box are drawn once as primitive shapes and once as meshes from a model file, so models
// both cast and take the sun's shadow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stb_image.h>
#include <vector>

#include "child_process.h"
#include "demo_scene_test.h"
#include "platform/models/glb_writer.h"

namespace desktop_test {
namespace {

namespace fs = std::filesystem;

/// A closed unit cube centred on the origin, one flat face at a time.
std::string unitCubeModel() {
    std::vector<float> positions, normals;
    std::vector<std::uint16_t> indices;
    // u and v follow axis in cyclic order, so the four corners run counter-clockwise seen from the
    // positive side. Faces don't share corners, because each corner needs its own face's normal: 6
    // faces give 24 vertices and 36 indices.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Must be read before this face's corners are added: after one face there are 12
            // floats, so the next starts at vertex 4.
            const auto first = std::uint16_t(positions.size() / 3);
            for (auto [a, b] :
                 {std::pair{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = side;
                p[u] = a;
                p[v] = b;
                n[axis] = side * 2;
                positions.insert(positions.end(), p, p + 3);
                normals.insert(normals.end(), n, n + 3);
            }
            // Counter-clockwise seen from outside, as glTF wants.
            const bool flip = side < 0;
            // Flipping swaps corners 1 and 3, turning 0 1 2, 0 2 3 into 0 3 2, 0 2 1. Without it
            // the faces on the negative sides would wind inwards.
            for (int i : {0, 1, 2, 0, 2, 3})
                indices.push_back(std::uint16_t(first + (flip ? (4 - i) % 4 : i)));
        }
    model_test::GlbWriter glb;
    const int pos = glb.floats(positions, "VEC3", 3);
    const int nrm = glb.floats(normals, "VEC3", 3);
    const int idx = glb.indices(indices);
    nlohmann::json primitive = {{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}}},
                                {"indices", idx}};
    glb.doc["meshes"] = nlohmann::json::array();
    glb.doc["meshes"].push_back({{"primitives", nlohmann::json::array({primitive})}});
    glb.doc["nodes"] = nlohmann::json::array();
    glb.doc["nodes"].push_back({{"mesh", 0}});
    glb.doc["scenes"] = nlohmann::json::array();
    glb.doc["scenes"].push_back({{"nodes", {0}}});
    return glb.bytes();
}

/// The box's shape: a primitive, or the model cube scaled by `size`.
std::string shape(bool model) {
    // The trailing comma is needed because the size field follows directly in the scene text.
    return model ? R"("mesh": "models/cube.glb#mesh/0", )" : "";
}

// The post's castShadows is the only change within a pair of scenes, so their pictures compare
// pixel by pixel. With the sun 50 degrees down, a post 14 high throws about 14 / tan 50 = 11.7 on
// flat ground: from z -11 across the truck, at -8.5 to -6.5, and onto the slope beginning at -6.
// The slope is the green object and the truck the red one, which is how the tests tell them apart.
std::string scene(bool postCasts, bool modelPost = false, bool modelTruck = false) {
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
   )" + shape(modelTruck) +
                       R"("size": [3, 1.2, 2], "color": "#d03030"}}]},
 {"name": "Post", "position": [0, 7, -11], "components": [{"type": "MeshRenderer", "fields": {
   )" + shape(modelPost) +
                       R"("size": [1.2, 14, 1.2], "color": "#e0e0e0", "castShadows": )") +
           (postCasts ? "true" : "false") + R"(}}]}
]})";
}

// Rows of packed RGB bytes, top row first. at() checks no range; in a picture 640 wide, at(2, 1)
// points to byte (640 + 2) * 3 = 1926.
struct ShadowPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

ShadowPicture loadShadowPicture(const std::string& file) {
    ShadowPicture p;
    int n = 0;
    // The final 3 forces RGB whatever the file holds, and n merely receives the file's own channel
    // count. If loading fails, rgb stays empty.
    if (unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 3)) {
        p.rgb.assign(data, data + std::size_t(p.w) * p.h * 3);
        stbi_image_free(data);
    }
    return p;
}

class SunShadows : public DemoSceneTest {
  protected:
    void SetUp() override {
        openFolder("hr_sun_shadows");
        // A skip raised inside openFolder only leaves that helper, so SetUp has to stop by itself.
        if (IsSkipped()) return;
        fs::create_directories(root_ / "models");
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before a demo process reads them.
        std::ofstream(root_ / "models/cube.glb", std::ios::binary) << unitCubeModel();
        std::ofstream(root_ / "scenes/shadowed.json") << scene(true);
        std::ofstream(root_ / "scenes/unshadowed.json") << scene(false);
        std::ofstream(root_ / "scenes/modelPostShadowed.json") << scene(true, true);
        std::ofstream(root_ / "scenes/modelPostUnshadowed.json") << scene(false, true);
        std::ofstream(root_ / "scenes/modelTruckShadowed.json") << scene(true, false, true);
        std::ofstream(root_ / "scenes/modelTruckUnshadowed.json") << scene(false, false, true);
    }
    /// Draws `name` at quality `level` (0 is the best).
    ShadowPicture shoot(const std::string& name, const std::string& level) {
        // The level is part of the file name, so shadowed0.png and shadowed1.png don't overwrite
        // each other.
        const std::string shot = (root_ / (name + level + ".png")).string();
        const ChildResult r = runDemo(mode_, {DESKTOP_DEMO_EXE, "--asset-root", root_.string(),
                                              "--scene", name, "--size", "640x360", "--frames", "3",
                                              "--quality", level, "--screenshot", shot});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return loadShadowPicture(shot);
    }
    /// Pixels of the hue `isHue` in both pictures that are clearly darker in `lit`'s
    /// counterpart `shadowed`.
    template <class Hue>
    static int darkened(const ShadowPicture& shadowed, const ShadowPicture& lit, Hue isHue) {
        int n = 0;
        for (int y = 0; y < lit.h; ++y)
            for (int x = 0; x < lit.w; ++x) {
                const unsigned char *s = shadowed.at(x, y), *l = lit.at(x, y);
                // Requiring the hue in both pictures compares the same surface with itself. A
                // pixel then counts only below 75% of its lit brightness: a lit sum of 400 needs
                // less than 300.
                if (!isHue(s) || !isHue(l)) continue;
                if (s[0] + s[1] + s[2] < 0.75 * (l[0] + l[1] + l[2])) ++n;
            }
        return n;
    }
};

// The margin of 15 keeps out the grey ground and post. It is absolute, so a green darkened almost
// to black no longer counts.
bool green(const unsigned char* c) {
    return c[1] > c[0] + 15 && c[1] > c[2] + 15;
}
bool red(const unsigned char* c) {
    return c[0] > c[1] + 15 && c[0] > c[2] + 15;
}

TEST_F(SunShadows, APostShadowsTheSlopeAndTheTruckOnTheShadowedLevels) {
    for (const char* level : {"0", "1"}) {
        const ShadowPicture shadowed = shoot("shadowed", level), lit = shoot("unshadowed", level);
        ASSERT_EQ(shadowed.w, 640);
        ASSERT_EQ(lit.w, 640);
        EXPECT_GT(darkened(shadowed, lit, green), 300) << "on the slope, level " << level;
        EXPECT_GT(darkened(shadowed, lit, red), 100) << "on the truck, level " << level;
    }
}

// The first pair tests a model as the caster, the second a model as the receiver with a primitive
// post, so a failure shows which side broke.
TEST_F(SunShadows, AModelCastsOnTheSlopeAndTheBoxAndTakesThePostsShadow) {
    const char* level = "1";
    const ShadowPicture castShadowed = shoot("modelPostShadowed", level),
                        castLit = shoot("modelPostUnshadowed", level);
    ASSERT_EQ(castShadowed.w, 640);
    ASSERT_EQ(castLit.w, 640);
    EXPECT_GT(darkened(castShadowed, castLit, green), 300) << "the model post on the slope";
    EXPECT_GT(darkened(castShadowed, castLit, red), 100) << "the model post on the box";
    const ShadowPicture takeShadowed = shoot("modelTruckShadowed", level),
                        takeLit = shoot("modelTruckUnshadowed", level);
    ASSERT_EQ(takeShadowed.w, 640);
    EXPECT_GT(darkened(takeShadowed, takeLit, red), 100) << "the post on the model box";
    // The model box is drawn where the primitive one is, lit the same way.
    const ShadowPicture primitive = shoot("unshadowed", level);
    int redPrimitive = 0, redModel = 0;
    for (int y = 0; y < primitive.h; ++y)
        for (int x = 0; x < primitive.w; ++x) {
            redPrimitive += red(primitive.at(x, y));
            redModel += red(takeLit.at(x, y));
        }
    // The floor of 1000 keeps two empty counts from passing as equal. The tolerance below is a
    // tenth: 5000 red pixels allow 500 either way.
    EXPECT_GT(redModel, 1000);
    EXPECT_NEAR(redModel, redPrimitive, redPrimitive / 10);
}

// At level 2 castShadows must make no difference, so the count has to be exactly 0 instead of
// passing a threshold.
TEST_F(SunShadows, TheCheapestLevelCastsNone) {
    const ShadowPicture shadowed = shoot("shadowed", "2"), lit = shoot("unshadowed", "2");
    ASSERT_EQ(shadowed.w, 640);
    EXPECT_EQ(darkened(shadowed, lit, green), 0);
    EXPECT_EQ(darkened(shadowed, lit, red), 0);
}

} // namespace
} // namespace desktop_test
