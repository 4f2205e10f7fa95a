// Models from glTF binaries: the node tree becomes child objects, meshes keep their
// materials, normals, texture coordinates and vertex colours, "_collider" nodes become
// static mesh colliders, and a missing or damaged file refuses the scene that names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "glb_writer.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/engine_types.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

using namespace engine;
using model_test::GlbWriter;

namespace {

namespace fs = std::filesystem;

// Writes a small model into a folder of the running test's own, loads scenes that name it, and
// checks the objects, meshes and colliders that come out. truckModel builds the document,
// writeFile stores its bytes, and ModelWorld opens a world with the folder as its asset root; the
// file must be there before the scene is loaded. The folder's name holds the process id and the
// test's name, so parallel runs stay apart. Each call empties the folder, so it comes before any
// writing, and it needs a running test to take the name from.
fs::path testDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = fs::temp_directory_path() / ("hr_models_" + std::to_string(::getpid()) + "_" +
                                            test->test_suite_name() + "_" + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "models");
    return dir;
}

/// A body with a paint quad and a glass triangle, a wheel under it turned a quarter to
/// the side, and a ground square that only collides. `tweak` may break the document.
GlbWriter truckModel(const std::function<void(GlbWriter&)>& tweak = {}) {
    GlbWriter g;
    // A quad facing +Z (counter-clockwise seen from +Z), greyed by its vertex colours.
    const int quadPos = g.floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, "VEC3", 3);
    const int quadNormal = g.floats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
    const int quadUv = g.floats({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2", 2);
    const float grey = 0.2140f; // linear for sRGB 0.5
    // Only the first corner is grey and the others are white, so the test can tell a converted
    // colour from one that stays at 1.
    const int quadColor =
        g.floats({grey, grey, grey, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "VEC4", 4);
    const int quadIndex = g.indices({0, 1, 2, 0, 2, 3});
    // Positions only, so that the loader has to make the normals itself.
    const int glassPos = g.floats({0, 1, 0, 1, 1, 0, 0.5f, 2, 0}, "VEC3", 3);
    const int glassIndex = g.indices({0, 1, 2});
    // Ground from x = 2 to 12 in the file, which is x = -12 to -2 in the game.
    const int groundPos = g.floats({2, 0, -5, 12, 0, -5, 12, 0, 5, 2, 0, 5}, "VEC3", 3);
    // Wound so that both triangles face up (+Y), towards the ray that the collider test casts from
    // above.
    const int groundIndex = g.indices({0, 2, 1, 0, 3, 2});
    // Attributes and indices hold the accessor numbers returned above, so the data has to be
    // appended first. The body's two primitives use materials 0 and 1; the ground names none.
    g.doc["meshes"] = {
        {{"name", "BodyMesh"},
         {"primitives",
          {{{"attributes",
             {{"POSITION", quadPos},
              {"NORMAL", quadNormal},
              {"TEXCOORD_0", quadUv},
              {"COLOR_0", quadColor}}},
            {"indices", quadIndex},
            {"material", 0}},
           {{"attributes", {{"POSITION", glassPos}}}, {"indices", glassIndex}, {"material", 1}}}}},
        {{"name", "GroundMesh"},
         {"primitives", {{{"attributes", {{"POSITION", groundPos}}}, {"indices", groundIndex}}}}}};
    // The paint's green is the linear value that should read as 0.5 in the game. The glass has
    // half alpha and no roughness, so it must come out see-through and glossy.
    g.doc["materials"] = {
        {{"name", "Paint"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1.0, grey, 0.0, 1.0}}}}},
        {{"name", "Glass"},
         {"alphaMode", "BLEND"},
         {"pbrMetallicRoughness",
          {{"baseColorFactor", {1.0, 1.0, 1.0, 0.5}}, {"roughnessFactor", 0.0}}}}};
    // Sine and cosine of 45 degrees: as x, y, z, w the rotation (0, s, 0, s) is a quarter turn
    // about Y.
    const float s = 0.70710678f;
    g.doc["nodes"] = {
        {{"name", "Body"}, {"mesh", 0}, {"translation", {1, 0, 2}}, {"children", {1}}},
        {{"name", "WheelL"}, {"mesh", 0}, {"translation", {0.5, 0, 0}}, {"rotation", {0, s, 0, s}}},
        {{"name", "Ground_collider"}, {"mesh", 1}, {"extras", {{"tag", "env"}}}}};
    // Roots only: node 1, the wheel, is reached as a child of node 0.
    g.doc["scenes"] = {{{"nodes", {0, 2}}}};
    g.doc["scene"] = 0;
    // Runs last, so a tweak sees the finished document and can change entries by index or append
    // new data before bytes() is called.
    if (tweak) tweak(g);
    return g;
}

// The temporary stream is closed at the end of the statement, so the file is complete on disk
// before a scene is loaded. Binary mode keeps the bytes from being translated.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Registers the engine's types on construction, before load can be given a scene that names
// components such as MeshRenderer.
struct ModelWorld {
    explicit ModelWorld(const fs::path& dir) : world(WorldOptions{dir.string()}) {
        registerEngineTypes(world);
    }
    // Returns the error text, empty on success. The second argument is the scene's name, which the
    // error messages are expected to repeat.
    std::string load(const std::string& sceneText) {
        return world.scenes().loadSceneFromText(sceneText, "garage_test");
    }
    World world;
};

// Overrides find their node by its path below the model's root. Body and WheelL share mesh 0, so a
// change that leaked from one to the other would show.
const char* kTruckScene = R"({"objects": [
  {"prefab": "models/truck.glb", "id": "truck", "name": "Truck", "position": [0, 0, 10],
   "overrides": [{"path": "Body/WheelL", "type": "MeshRenderer", "fields": {"color": "#ff0000"}},
                 {"path": "Body", "type": "MeshRenderer", "enabled": false}]}]})";

TEST(ModelLoading, NodesBecomeChildObjectsMirroredIntoTheGamesAxes) {
    const fs::path dir = testDir();
    writeFile(dir / "models" / "truck.glb", truckModel().bytes());
    ModelWorld m(dir);
    ASSERT_EQ(m.load(kTruckScene), "");
    GameObject* truck = m.world.find("Truck");
    ASSERT_TRUE(truck);
    Transform* body = truck->transform().find("Body");
    Transform* wheel = truck->transform().find("Body/WheelL");
    ASSERT_TRUE(body && wheel);
    // The file's +X is the game's -X; the scene's own pose applies on top.
    EXPECT_NEAR(body->position().x, -1, 1e-5);
    // The body's z of 2 in the file plus the scene's 10.
    EXPECT_NEAR(body->position().z, 12, 1e-5);
    // The body's -1 plus the wheel's own mirrored offset of -0.5; the body is not turned, so the
    // two simply add.
    EXPECT_NEAR(wheel->position().x, -1.5, 1e-5);
    // A quarter turn that takes the file's forward to its +X takes the game's to -X.
    const Vec3 forward = wheel->rotation() * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, -1, 1e-5);
    EXPECT_NEAR(forward.z, 0, 1e-5);
    // Each override reached its own node only.
    auto* wheelRenderer = wheel->gameObject().getComponent<MeshRenderer>();
    auto* bodyRenderer = body->gameObject().getComponent<MeshRenderer>();
    EXPECT_EQ(wheelRenderer->color, (Color{1, 0, 0, 1}));
    // Still white, although it shares its mesh with the wheel that was painted red.
    EXPECT_EQ(bodyRenderer->color, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(bodyRenderer->enabled());
    EXPECT_TRUE(wheelRenderer->enabled());
}

TEST(ModelLoading, MeshPartsKeepTheirMaterialsNormalsUvsAndVertexColours) {
    const fs::path dir = testDir();
    writeFile(dir / "models" / "truck.glb", truckModel().bytes());
    ModelWorld m(dir);
    ASSERT_EQ(m.load(kTruckScene), "");
    auto* r =
        m.world.find("Truck")->transform().find("Body")->gameObject().getComponent<MeshRenderer>();
    // Everything below goes through the mesh, so the test must stop here if it is absent.
    ASSERT_TRUE(r && r->mesh);
    ASSERT_EQ(r->mesh->parts.size(), 2u);
    const MeshPart& paint = r->mesh->parts[0];
    const MeshPart& glass = r->mesh->parts[1];
    EXPECT_EQ(paint.material, 0);
    EXPECT_EQ(glass.material, 1);
    ASSERT_EQ(paint.vertices.size(), 4u);
    // The file's (1, 0, 0) with x negated; its texture coordinates stay as written.
    EXPECT_EQ(paint.vertices[1].position, Vec3(-1, 0, 0));
    EXPECT_EQ(paint.vertices[1].uv, Vec2(1, 1));
    EXPECT_NEAR(paint.vertices[0].color.r, 0.5f, 0.01f); // linear in the file, sRGB in the game
    EXPECT_NEAR(paint.vertices[1].color.r, 1.0f, 1e-6f);
    // Every triangle still faces the way its normal says, after the mirror.
    for (std::size_t t = 0; t < paint.indices.size(); t += 3) {
        const Vec3 a = paint.vertices[paint.indices[t]].position;
        const Vec3 b = paint.vertices[paint.indices[t + 1]].position;
        const Vec3 c = paint.vertices[paint.indices[t + 2]].position;
        // Positive when the winding agrees with the normal. Negating one axis turns every triangle
        // round, so a mirror that left the index order alone would give a negative value here.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), paint.vertices[paint.indices[t]].normal), 0);
    }
    // The glass came without normals: they are made from its triangle, facing +Z too.
    EXPECT_NEAR(glass.vertices[glass.indices[0]].normal.z, 1, 1e-5);
    EXPECT_NEAR(r->partColor(0).g, 0.5f, 0.01f);
    EXPECT_NEAR(r->partColor(1).a, 0.5f, 1e-5);
    // A roughness of 0 in the file has to arrive as a high glossiness.
    EXPECT_GT(r->partMaterial(1).getFloat("glossiness", 0), 0.5f);
    // The bounds span both parts: the quad reaches y = 1 and the glass tip y = 2, while x from 0
    // to 1 becomes -1 to 0.
    EXPECT_EQ(r->mesh->boundsMin, Vec3(-1, 0, 0));
    EXPECT_EQ(r->mesh->boundsMax, Vec3(0, 2, 0));
}

TEST(ModelLoading, ColliderNodesCollideWhereTheGroundIsAndAreNotDrawn) {
    const fs::path dir = testDir();
    writeFile(dir / "models" / "truck.glb", truckModel().bytes());
    ModelWorld m(dir);
    ASSERT_EQ(m.load(kTruckScene), "");
    Transform* ground = m.world.find("Truck")->transform().find("Ground_collider");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->gameObject().tag(), "env");
    EXPECT_FALSE(ground->gameObject().getComponent<MeshRenderer>());
    ASSERT_TRUE(ground->gameObject().getComponent<MeshCollider>());
    PhysicsWorld* physics = physicsOf(m.world);
    ASSERT_TRUE(physics);
    m.world.frame(0.02f); // colliders join the physics world on its first step
    // The truck stands at z = 10, so the ground covers z from 5 to 15 and x from -12 to -2; a ray
    // straight down at (-5, 10) meets it.
    auto hit = physics->raycast({-5, 10, 10}, {0, -1, 0}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0, 1e-4);
    EXPECT_EQ(hit->collider->gameObject(), &ground->gameObject());
    EXPECT_FALSE(physics->raycast({5, 10, 10}, {0, -1, 0}, 50)); // the mirrored side is air
}

TEST(ModelLoading, PartsAreAddressedByKindAndIndex) {
    const fs::path dir = testDir();
    writeFile(dir / "models" / "truck.glb", truckModel().bytes());
    ModelWorld m(dir);
    // The number after the kind counts from 0: mesh/1 is the ground with its two triangles, and
    // material/0 is the paint.
    ASSERT_EQ(m.load(R"({"objects": [{"name": "Crate", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "models/truck.glb#mesh/1", "material": "models/truck.glb#material/0"}}]}]})"),
              "");
    auto* r = m.world.find("Crate")->getComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh->triangleCount(), 2u);
    EXPECT_NEAR(r->drawColor().g, 0.5f, 0.01f);
    // The file has meshes 0 and 1 only. The error must give the number asked for and the object
    // that asked.
    const std::string error = m.load(R"({"objects": [{"name": "Crate", "components": [{"type":
        "MeshRenderer", "fields": {"mesh": "models/truck.glb#mesh/9"}}]}]})");
    EXPECT_NE(error.find("no mesh '9'"), std::string::npos) << error;
    EXPECT_NE(error.find("Crate"), std::string::npos) << error;
}

// One way to spoil the model file, with a piece of text that the resulting error must contain.
struct BrokenCase {
    const char* what;
    std::function<std::string()> bytes; // null: no file at all
    const char* message;
};

TEST(ModelLoading, AMissingOrDamagedModelRefusesTheSceneWithAClearMessage) {
    const BrokenCase cases[] = {
        {"missing", nullptr, "asset file 'models/truck.glb' is missing"},
        {"not a model", [] { return std::string("just some text"); }, "is damaged"},
        {"cut off",
         [] {
             // The header still states the length of the whole file, so half of it falls short of
             // its own claim.
             const std::string b = truckModel().bytes();
             return b.substr(0, b.size() / 2);
         },
         "is damaged"},
        {"index past the vertices",
         [] {
             return truckModel([](GlbWriter& g) {
                        // Appends a new index list and points the ground at it. The ground has
                        // four vertices, 0 to 3, so 7 is past them.
                        g.doc["meshes"][1]["primitives"][0]["indices"] = g.indices({0, 1, 7});
                    })
                 .bytes();
         },
         "names a vertex it does not have"},
        {"positions past the buffer",
         [] {
             // Accessor 0 holds the quad's four positions, 48 bytes. A count of 400 would need
             // 4800, more than the whole buffer.
             return truckModel([](GlbWriter& g) { g.doc["accessors"][0]["count"] = 400; }).bytes();
         },
         "model file 'models/truck.glb'"},
        {"view of a missing buffer",
         [] {
             // bytes() writes a single buffer, number 0, so 3 does not exist.
             return truckModel([](GlbWriter& g) { g.doc["bufferViews"][0]["buffer"] = 3; }).bytes();
         },
         "model file 'models/truck.glb'"},
        {"node inside itself",
         [] {
             // The wheel is already a child of node 0, so this closes a circle that a plain walk
             // down the tree would never leave.
             return truckModel([](GlbWriter& g) { g.doc["nodes"][1]["children"] = {0}; }).bytes();
         },
         "model file 'models/truck.glb'"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same folder on each pass, emptied again, so no case can load the file of the one
        // before.
        const fs::path dir = testDir();
        if (c.bytes) writeFile(dir / "models" / "truck.glb", c.bytes());
        ModelWorld m(dir);
        const std::string error = m.load(kTruckScene);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("garage_test"), std::string::npos) << error; // names the scene
        EXPECT_NE(error.find("Truck"), std::string::npos) << error;       // and the object
        // A refused scene may not leave a renderer behind from the nodes it had already read.
        EXPECT_TRUE(m.world.findObjectsOfType<MeshRenderer>(true).empty());
    }
}

TEST(ModelLoading, ModelPathsStayInsideTheAssetFolderAndNameFiles) {
    const fs::path dir = testDir();
    writeFile(dir / "models" / "truck.glb", truckModel().bytes());
    // A folder with a model's name: the path exists, yet there is no file to read.
    fs::create_directories(dir / "models" / "folder.glb");
    ModelWorld m(dir);
    // The first path leads to a model that does exist, so it is the '..' itself that has to be
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"models/../models/truck.glb#mesh/0", "may not use '..'"},
        {"/models/truck.glb#mesh/0", "must be relative to the asset folder"},
        {"models/folder.glb#mesh/0", "asset file 'models/folder.glb'"},
    };
    for (const auto& [path, message] : cases) {
        std::string error;
        EXPECT_FALSE(m.world.assets().load<Mesh>(path, &error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
    }
    // The same model loads by its plain path, which shows that the refusals above came from the
    // paths and not from the file.
    std::string error;
    EXPECT_TRUE(m.world.assets().load<Mesh>("models/truck.glb#mesh/0", &error)) << error;
}

} // namespace
