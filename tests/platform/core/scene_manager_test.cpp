/*
 * Checks how a world's scene manager swaps scenes: by build index or by name, at once, at the end
 * of a frame or in the background. The fixture writes small scene files and a build list into a
 * temporary asset folder, builds a world on it and loads the menu scene, so a test starts with a
 * "Menu" object alive. The tests then ask for a load, run frames and look objects up by path to
 * see which scene is present. A load that fails must leave the menu in place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/scene_manager.h"
#include "recorder.h"

using namespace engine;
using namespace testing_support;

namespace {
// Members are destroyed in reverse order, so the world goes before the asset folder it was built
// on.
struct ScenesFixture : ::testing::Test {
    TempAssets assets;
    std::unique_ptr<World> w;
    void SetUp() override {
        assets.write(
            "scenes/menu.json",
            R"({"objects": [{"name": "Menu", "components": [{"type": "Recorder", "fields": {"label": "menu"}}]}]})");
        assets.write("scenes/garage.json", R"({"objects": [{"name": "Garage"}]})");
        assets.write("scenes/broken.json",
                     R"({"objects": [{"name": "X", "components": [{"type": "Missing"}]}]})");
        // The position in this list is the build index: menu 0, garage 1, broken 2, absent 3. The
        // last two cannot be loaded, one for its component type and one for having no file, yet
        // they still count as entries.
        assets.write("build.json", R"({"scenes": ["menu", "garage", "broken", "absent"]})");
        w = makeWorld(assets.dir());
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a world
        // without its menu.
        ASSERT_TRUE(w->scenes().loadBuildList("build.json", error)) << error;
        ASSERT_EQ(w->scenes().loadSceneNow("menu"), "");
    }
};
} // namespace

TEST_F(ScenesFixture, BuildListGivesIndicesAndTheActiveScene) {
    EXPECT_EQ(w->scenes().sceneCount(), 4);
    EXPECT_EQ(w->scenes().buildIndexOf("garage"), 1);
    EXPECT_EQ(w->scenes().activeBuildIndex(), 0);
    EXPECT_EQ(w->scenes().activeSceneName(), "menu");
}

TEST_F(ScenesFixture, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(w->scenes().loadScene(1));
    EXPECT_NE(w->findPath("Menu"), nullptr) << "not before the frame ends";
    runFrames(*w, 4);
    EXPECT_EQ(w->findPath("Menu"), nullptr);
    EXPECT_NE(w->findPath("Garage"), nullptr);
    EXPECT_EQ(w->scenes().activeBuildIndex(), 1);
}

TEST_F(ScenesFixture, AsyncLoadParksAtExactlyPointNineUntilActivationIsAllowed) {
    auto op = w->scenes().loadSceneAsync("garage");
    // Set before the first frame runs; otherwise the load could finish and switch scenes by
    // itself.
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 30; ++i) {
        w->frame(kFrame);
        seen.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
    }
    // Compared exactly, without a tolerance: a held load has to stop on the float 0.9f itself.
    EXPECT_EQ(seen.back(), 0.9f);
    EXPECT_LT(seen.front(), 0.9f) << "progress grows over frames";
    EXPECT_NE(w->findPath("Menu"), nullptr) << "held back: the old scene keeps running";

    op->allowSceneActivation = true;
    w->frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_NE(w->findPath("Garage"), nullptr);
    EXPECT_EQ(w->findPath("Menu"), nullptr);
}

TEST_F(ScenesFixture, AsyncLoadRunsWhileTheGameIsPaused) {
    w->time().setTimeScale(0);
    auto op = w->scenes().loadSceneAsync(1);
    runFrames(*w, 5);
    EXPECT_TRUE(op->isDone());
}

TEST_F(ScenesFixture, MissingOrRefusedScenesFailAndKeepTheCurrentScene) {
    // This name is not in the build list, so the failure shows before any frame runs. The two
    // below are listed and are checked only after frames have given them time to load.
    auto unknown = w->scenes().loadSceneAsync("nowhere");
    EXPECT_TRUE(unknown->failed());
    auto noFile = w->scenes().loadSceneAsync("absent");
    auto refused = w->scenes().loadSceneAsync("broken");
    runFrames(*w, 6);
    EXPECT_TRUE(noFile->failed());
    EXPECT_TRUE(refused->failed());
    // Failed and done are separate states, so a loop that waits on isDone() alone would keep
    // waiting for a refused scene.
    EXPECT_FALSE(refused->isDone());
    EXPECT_NE(refused->error().find("unknown component type 'Missing'"), std::string::npos)
        << refused->error();
    EXPECT_NE(w->findPath("Menu"), nullptr);
    // Valid indices are 0 to 3. loadScene reports a bad one as false, loadSceneNow as a non-empty
    // message, since an empty one means success.
    EXPECT_FALSE(w->scenes().loadScene(17));
    EXPECT_NE(w->scenes().loadSceneNow(9), "");
}

TEST_F(ScenesFixture, PersistentObjectsSurviveLoadsAndReceiveFrames) {
    auto* keeper = addRecorder(*w, "keeper");
    w->dontDestroyOnLoad(keeper->gameObject());
    w->scenes().loadScene("garage");
    runFrames(*w, 2);
    w->scenes().loadScene("menu");
    runFrames(*w, 2);
    ASSERT_NE(w->findPath("keeper"), nullptr);
    // Two runs of two frames give four updates, so neither scene switch may drop or repeat a frame
    // for the kept object.
    EXPECT_EQ(keeper->updates, 4);
    EXPECT_TRUE(keeper->gameObject()->isPersistent());
}

TEST_F(ScenesFixture, ABackgroundLoadOfAFileThatCannotBeReadFailsWithItsReason) {
    assets.write("scenes/overflow.json",
                 R"({"objects": [{"name": "X", "position": [1e400, 0, 0]}]})");
    // A directory with a scene's file name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(std::filesystem::path(assets.dir()) / "scenes/folder.json");
    assets.write("build2.json", R"({"scenes": ["menu", "overflow", "folder", "../build"]})");
    std::string error;
    // The list itself loads although three of its entries cannot; each problem is reported when
    // that scene is asked for.
    ASSERT_TRUE(w->scenes().loadBuildList("build2.json", error)) << error;
    struct Case {
        const char* scene;
        const char* says;
    };
    const Case cases[] = {
        {"overflow", "number overflow parsing '1e400'"}, // the parser throws for it
        {"folder", "'scenes/folder.json' is a folder, not a file"},
        {"../build", "may not use '..'"}, // a build list naming a file outside the scenes
    };
    for (const Case& c : cases) {
        auto op = w->scenes().loadSceneAsync(c.scene);
        runFrames(*w, 6);
        EXPECT_TRUE(op->failed()) << c.scene;
        EXPECT_NE(op->error().find(c.says), std::string::npos) << c.scene << ": " << op->error();
        EXPECT_NE(w->findPath("Menu"), nullptr) << c.scene << ": the player stays where they were";
        // The immediate load has to give the same reason as the background one.
        EXPECT_NE(w->scenes().loadSceneNow(c.scene).find(c.says), std::string::npos) << c.scene;
    }
}
