/*
 * Checks how the program finds its asset folder and how it remembers its window, using real files
 * in a scratch folder. The asset tests add folders step by step and watch the answer change; the
 * window test writes a memory, reads it back, then overwrites the file with damaged lines. Each
 * test gets its own folder, created before it and deleted after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/asset_location.h"
#include "app/window_memory.h"

namespace fs = std::filesystem;

namespace {

class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("hr_app_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its files would
        // change the results.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // scenes/build.json is what makes a folder count as assets, so an otherwise empty one will do.
    void makeAssets(const fs::path& at) {
        fs::create_directories(at / "scenes");
        std::ofstream(at / "scenes/build.json") << "{}";
    }
    fs::path dir_;
};

TEST_F(TempDir, InstalledAssetsComeFirstThenTheBuildTreeLink) {
    // The program file is never created; only its path matters, as the base for both candidates.
    const std::string program = (dir_ / "bin/haulroad").string();
    EXPECT_EQ(app::assetCandidates(program, "../share/haulroad"),
              (std::vector<std::string>{(dir_ / "share/haulroad").string(),
                                        (dir_ / "bin/assets").string()}));
    std::string error;
    EXPECT_EQ(app::findAssetDir("", program, "../share/haulroad", error), "");
    EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
    EXPECT_NE(error.find((dir_ / "share/haulroad").string()), std::string::npos) << error;

    makeAssets(dir_ / "bin/assets");
    EXPECT_EQ(app::findAssetDir("", program, "../share/haulroad", error),
              (dir_ / "bin/assets").string());
    // Both folders now exist, so this answer shows the order of preference and not mere presence.
    makeAssets(dir_ / "share/haulroad");
    EXPECT_EQ(app::findAssetDir("", program, "../share/haulroad", error),
              (dir_ / "share/haulroad").string());
}

TEST_F(TempDir, ChosenFolderMustHoldTheBuildList) {
    std::string error;
    // The folder exists but lacks the build list, so it is refused, and the error repeats the
    // option as given.
    EXPECT_EQ(app::findAssetDir(dir_.string(), "/nowhere/haulroad", "../share/haulroad", error),
              "");
    EXPECT_NE(error.find("--assets " + dir_.string()), std::string::npos) << error;
    makeAssets(dir_);
    EXPECT_EQ(app::findAssetDir(dir_.string(), "/nowhere/haulroad", "../share/haulroad", error),
              dir_.string());
}

TEST_F(TempDir, WindowMemoryRoundTripsAndDamageGivesTheDefaults) {
    const app::WindowMemory fresh = app::readWindowMemory(dir_.string());
    EXPECT_EQ(fresh.width, 1280);
    EXPECT_EQ(fresh.height, 720);
    EXPECT_FALSE(fresh.fullscreen);

    std::string error;
    ASSERT_TRUE(app::writeWindowMemory(dir_.string(), {1600, 900, true}, error)) << error;
    const app::WindowMemory back = app::readWindowMemory(dir_.string());
    EXPECT_EQ(back.width, 1600);
    EXPECT_EQ(back.height, 900);
    EXPECT_TRUE(back.fullscreen);
    // No partial file may stay behind after a successful write.
    EXPECT_FALSE(fs::exists(dir_ / "window.txt.part"));

    // One bad part rejects the whole line: "-5 900 fullscreen" must not keep its valid full-screen
    // word.
    for (const char* damaged :
         {"", "1600 900", "1600x900 windowed", "10 10 windowed", "1600 900 maximised",
          "1600 900 windowed extra", "-5 900 fullscreen"}) {
        std::ofstream(dir_ / "window.txt") << damaged;
        const app::WindowMemory m = app::readWindowMemory(dir_.string());
        EXPECT_EQ(m.width, 1280) << damaged;
        EXPECT_FALSE(m.fullscreen) << damaged;
    }
    // A missing folder is reported as a failure.
    EXPECT_FALSE(app::writeWindowMemory((dir_ / "missing/folder").string(), {}, error));
}

} // namespace
