#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stb/stb_image_write.h>
#include <string>
#include <unistd.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/light.h"
#include "platform/media/media_types.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/quality.h"
#include "platform/media/texture.h"

using namespace engine;

namespace {

// The folders made below, removed when the test program ends.
struct MadeAssetDirs {
    std::set<std::filesystem::path> dirs;
    ~MadeAssetDirs() {
        std::error_code ec;
        for (const auto& d : dirs)
            std::filesystem::remove_all(d, ec);
    }
};

std::filesystem::path assetDir() {
    // One folder per test and process: ctest runs these tests side by side, and a test
    // rewriting the picture while another reads it made the read fail now and then.
    static MadeAssetDirs made;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() /
               ("hr_media_render_" + std::to_string(::getpid()) + "_" + test->name());
    made.dirs.insert(dir);
    std::filesystem::create_directories(dir / "materials");
    const unsigned char px[4 * 2] = {255, 0, 0, 255, 0, 0, 255, 128}; // red, half-clear blue
    stbi_write_png((dir / "paint.png").c_str(), 2, 1, 4, px, 8);
    std::ofstream(dir / "materials" / "truck.json")
        << R"({"type": "Material", "fields": {"color": [1, 0.5, 0.5, 1], "mainTexture": "paint.png",
               "floats": [{"name": "_Glow", "value": 0.25}]}})";
    std::ofstream(dir / "broken.png") << "no picture here";
    return dir;
}

// A game that draws nothing (headless) reads only the picture's size at load; what it
// finds when it does ask for the pixels is the same, and a bad file fails at load either way.
TEST(Texture, LoadsAsRgbaRowsAndReportsBadFiles) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        World w(WorldOptions{assetDir().string()});
        w.assets().setDrawn(drawn);
        registerMediaTypes(w);
        std::string err;
        auto t = w.assets().load<Texture>("paint.png", &err);
        ASSERT_TRUE(t) << err;
        EXPECT_EQ(t->width, 2);
        EXPECT_EQ(t->height, 1);
        EXPECT_EQ(t->pixelsLoaded(), drawn);
        EXPECT_EQ(t->pixel(0, 0), (Color{1, 0, 0, 1}));
        EXPECT_NEAR(t->pixel(1, 0).a, 128 / 255.0f, 1e-6);
        EXPECT_TRUE(t->pixelsLoaded());
        EXPECT_EQ(t->pixels().size(), 2u * 1u * 4u);
        err.clear();
        EXPECT_FALSE(w.assets().load<Texture>("broken.png", &err));
        EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
        err.clear();
        EXPECT_FALSE(w.assets().load<Texture>("missing.png", &err));
        EXPECT_NE(err.find("missing.png"), std::string::npos) << err;
    }
}

TEST(Texture, APictureDamagedPastItsHeaderGivesNoPixelsInsteadOfGarbage) {
    const auto dir = assetDir();
    // The header of a 2x1 picture with its image data cut off.
    std::ifstream in(dir / "paint.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir / "cut.png", std::ios::binary) << bytes.substr(0, 33);
    std::string err;
    auto t = Texture::loadFile((dir / "cut.png").string(), err, false);
    ASSERT_TRUE(t) << err;
    EXPECT_EQ(t->width, 2);
    EXPECT_TRUE(t->pixels().empty());
    EXPECT_EQ(t->pixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(Texture::loadFile((dir / "cut.png").string(), err, true))
        << "decoded at load, the same file is refused";
}

TEST(Material, SceneMaterialAssetWithTextureAndFloats) {
    World w(WorldOptions{assetDir().string()});
    registerMediaTypes(w);
    ASSERT_EQ(w.scenes().loadSceneFromText(R"({"objects": [
        {"name": "Truck", "components": [{"type": "MeshRenderer", "fields": {
            "primitive": 4, "size": [2, 1, 6], "color": [0.5, 1, 1, 1], "material": "materials/truck.json"}}]},
        {"name": "Trailer", "components": [{"type": "MeshRenderer", "fields": {"material": "materials/truck.json"}}]}]})"),
              "");
    auto* truck = w.find("Truck")->getComponent<MeshRenderer>();
    auto* trailer = w.find("Trailer")->getComponent<MeshRenderer>();
    EXPECT_EQ(truck->primitive, MeshRenderer::Primitive::Wedge);
    ASSERT_TRUE(truck->activeMaterial().mainTexture);
    EXPECT_FLOAT_EQ(truck->activeMaterial().getFloat("_Glow"), 0.25f);
    EXPECT_EQ(truck->drawColor(), (Color{0.5f, 0.5f, 0.5f, 1}));

    // The renderer's own material: editing it leaves the shared one and the trailer alone.
    truck->material().setFloat("_Glow", 1);
    truck->material().mainTexture = Texture::solid(1, 1, {0, 1, 0, 1});
    EXPECT_FLOAT_EQ(truck->activeMaterial().getFloat("_Glow"), 1);
    EXPECT_FLOAT_EQ(trailer->activeMaterial().getFloat("_Glow"), 0.25f);
    EXPECT_EQ(trailer->activeMaterial().mainTexture->pixel(0, 0), (Color{1, 0, 0, 1}));
    // Editing the shared material repaints every renderer that has no own copy.
    trailer->sharedMaterial->mainTexture = Texture::solid(1, 1, {0, 0, 1, 1});
    EXPECT_EQ(trailer->activeMaterial().mainTexture->pixel(0, 0), (Color{0, 0, 1, 1}));
}

TEST(Material, FloatsByName) {
    Material m;
    EXPECT_FALSE(m.hasFloat("_Cutoff"));
    EXPECT_FLOAT_EQ(m.getFloat("_Cutoff", 0.3f), 0.3f);
    m.setFloat("_Cutoff", 0.7f);
    m.setFloat("_Cutoff", 0.8f);
    EXPECT_EQ(m.floats.size(), 1u);
    EXPECT_FLOAT_EQ(m.getFloat("_Cutoff"), 0.8f);
}

TEST(Material, MissingMaterialFileRefusesTheScene) {
    World w(WorldOptions{assetDir().string()});
    registerMediaTypes(w);
    std::string err = w.scenes().loadSceneFromText(R"({"objects": [{"name": "Box", "components": [
        {"type": "MeshRenderer", "fields": {"material": "materials/none.json"}}]}]})");
    EXPECT_NE(err.find("materials/none.json"), std::string::npos) << err;
}

TEST(MeshRenderer, VisibleFlagAndInactiveObjectsAreNotDrawn) {
    World w;
    auto* o = w.createObject("Box");
    auto* r = o->addComponent<MeshRenderer>();
    EXPECT_TRUE(r->shouldDraw());
    r->visible = false;
    EXPECT_FALSE(r->shouldDraw());
    r->visible = true;
    o->setActive(false);
    EXPECT_FALSE(r->shouldDraw());
    EXPECT_EQ(r->activeMaterial().color, (Color{1, 1, 1, 1})) << "no material: plain white";
}

TEST(Light, ShinesAlongItsForward) {
    World w;
    auto* o = w.createObject("Sun");
    auto* l = o->addComponent<Light>();
    o->transform().setEulerAngles({90, 0, 0}); // pitched straight down
    Vec3 d = l->direction();
    EXPECT_NEAR(d.y, -1, 1e-5);
}

TEST(Quality, ThreeNamedLevelsBestFirstClampedIndex) {
    World w;
    registerMediaTypes(w);
    auto& q = qualityOf(w);
    EXPECT_EQ(q.names(), (std::vector<std::string>{"High", "Medium", "Low"}));
    EXPECT_EQ(q.level(), 0) << "a new world starts on the best level";
    // High and Medium cast shadow maps and smooth edges (High with extra samples, which
    // phones' GPUs give nearly free); Low keeps the cheap look.
    for (int i : {0, 1}) {
        EXPECT_TRUE(q.levels()[i].shadows) << i;
        EXPECT_GT(q.levels()[i].shadowMapSize, 0) << i;
        EXPECT_TRUE(q.levels()[i].msaaSamples > 0 || q.levels()[i].filterEdges) << i;
    }
    EXPECT_GT(q.levels()[0].msaaSamples, 0);
    EXPECT_GT(q.levels()[0].shadowMapSize, q.levels()[1].shadowMapSize);
    // High's side mirrors show everything its view does, at the scene's picture size; the
    // cheaper levels see less far in them and draw only the pixels they cover.
    EXPECT_EQ(q.levels()[0].mirrorDrawDistance, 0);
    EXPECT_FALSE(q.levels()[0].mirrorFitsScreen);
    for (int i : {1, 2}) {
        EXPECT_GT(q.levels()[i].mirrorDrawDistance, 0) << i;
        EXPECT_LT(q.levels()[i].mirrorDrawDistance, q.levels()[i].drawDistance) << i;
        EXPECT_TRUE(q.levels()[i].mirrorFitsScreen) << i;
    }
    q.setLevel(7);
    EXPECT_EQ(q.level(), 2);
    EXPECT_FALSE(q.current().shadows);
    EXPECT_EQ(q.current().msaaSamples, 0);
    EXPECT_FALSE(q.current().filterEdges);
    EXPECT_LT(q.current().resolutionScale, 1);
    q.setLevel(-3);
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(&qualityOf(w), &q) << "one per world";
}

} // namespace
