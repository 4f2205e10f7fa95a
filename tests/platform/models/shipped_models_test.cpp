// The models the game ships (assets/models, built by tools/art) load, and the truck
// bodies carry the nodes the truck prefab and the paint store name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/engine_types.h"
#include "platform/media/mesh_renderer.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Loads the real models from HAULROAD_ASSET_DIR, each through a scene of one object in a world of
// its own, and checks the meshes, material numbers and sizes that come out. sceneWith writes the
// scene text, and the truck test runs over the names listed here. Sizes are in metres, with Z
// along the truck and X across it.
const char* kBodies[] = {"truck_hauler", "truck_ranger", "truck_titan", "truck_nomad",
                         "truck_phantom"};

// The name goes into the JSON unescaped, so it must hold no quotes or backslashes; "wheel" gives
// models/wheel.glb.
std::string sceneWith(const std::string& model) {
    return R"({"objects": [{"prefab": "models/)" + model + R"(.glb", "name": "Model"}]})";
}

TEST(ShippedModels, EveryModelLoadsWithMeshesOnItsNodes) {
    int models = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(HAULROAD_ASSET_DIR) / "models")) {
        if (entry.path().extension() != ".glb") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // A new world for each model, so the search below finds this model's renderers and no
        // others.
        World world(WorldOptions{HAULROAD_ASSET_DIR});
        registerEngineTypes(world);
        ASSERT_EQ(world.scenes().loadSceneFromText(sceneWith(name)), "");
        const auto renderers = world.findObjectsOfType<MeshRenderer>();
        ASSERT_FALSE(renderers.empty());
        for (const MeshRenderer* r : renderers) {
            ASSERT_TRUE(r->mesh) << r->gameObject()->name();
            EXPECT_GT(r->mesh->triangleCount(), 0u) << r->gameObject()->name();
            for (const MeshPart& part : r->mesh->parts)
                EXPECT_LT(part.material, int(r->materials.size())) << r->gameObject()->name();
        }
        ++models;
    }
    // Without a minimum count, an empty folder would pass with nothing checked.
    EXPECT_GE(models, 25) << "trucks, wheel, showroom and the county's props";
}

TEST(ShippedModels, TruckBodiesHaveTheirPartsAndDifferentShapes) {
    // Bodies whose rounded sizes agree fall together into one entry, which the count at the end
    // would show.
    std::set<std::tuple<int, int, int>> shapes; // length, height, width in decimetres
    for (const char* body : kBodies) {
        SCOPED_TRACE(body);
        World world(WorldOptions{HAULROAD_ASSET_DIR});
        registerEngineTypes(world);
        ASSERT_EQ(world.scenes().loadSceneFromText(sceneWith(body)), "");
        Transform& root = world.find("Model")->transform();
        // Starts inside out, so the first part sets both corners.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const char* part : {"Cab", "CabTrim", "Load", "LoadTrim", "Chassis"}) {
            Transform* t = root.find(part);
            ASSERT_TRUE(t) << part;
            auto* r = t->gameObject().getComponent<MeshRenderer>();
            ASSERT_TRUE(r && r->mesh) << part;
            // Mesh bounds are relative to the part's node. Adding the position alone is enough
            // only while the parts are neither turned nor scaled.
            lo = glm::min(lo, r->mesh->boundsMin + t->position());
            hi = glm::max(hi, r->mesh->boundsMax + t->position());
        }
        // A truck the prefab's wheels fit: about 8 m long, 2.5 wide with its mirrors
        // sticking out beyond that, its nose ahead (+Z).
        EXPECT_GT(hi.x - lo.x, 2.7f);
        EXPECT_LT(hi.x - lo.x, 3.5f);
        EXPECT_GT(hi.z - lo.z, 7.0f);
        EXPECT_LT(lo.y, 1.0f);
        EXPECT_GT(hi.z, 3.8f);
        // Rounding to decimetres hides tiny differences: lengths of 8.04 m and 8.26 m give 80 and
        // 83.
        shapes.insert({int(std::lround((hi.z - lo.z) * 10)), int(std::lround((hi.y - lo.y) * 10)),
                       int(std::lround((hi.x - lo.x) * 10))});
    }
    EXPECT_EQ(shapes.size(), 5u) << "five bodies, five outlines";
}

TEST(ShippedModels, TheWheelHasATyreAndARimAroundAnAxleAlongX) {
    World world(WorldOptions{HAULROAD_ASSET_DIR});
    registerEngineTypes(world);
    ASSERT_EQ(world.scenes().loadSceneFromText(sceneWith("wheel")), "");
    Transform& root = world.find("Model")->transform();
    for (const char* part : {"Tyre", "Rim"}) {
        SCOPED_TRACE(part);
        Transform* t = root.find(part);
        ASSERT_TRUE(t);
        const Mesh& mesh = *t->gameObject().getComponent<MeshRenderer>()->mesh;
        // Equal height and depth with a small width are what a disc around the X axis has.
        const Vec3 size = mesh.boundsMax - mesh.boundsMin;
        EXPECT_LT(size.x, 0.6f) << "narrow across the axle";
        EXPECT_NEAR(size.y, size.z, 0.05f) << "round about it";
    }
    const Mesh& tyre = *root.find("Tyre")->gameObject().getComponent<MeshRenderer>()->mesh;
    // The top of the bounds equals the radius only if the model's origin lies on the axle, so this
    // checks the centring too.
    EXPECT_NEAR(tyre.boundsMax.y, 0.55f, 0.03f) << "the truck prefab's wheel radius";
}

} // namespace
