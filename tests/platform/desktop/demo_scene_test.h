// A test that draws scenes of its own with the demo program: a private asset folder
// (removed afterwards) and the way a window opens here; skipped where none can.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "child_process.h"

namespace desktop_test {

class DemoSceneTest : public ::testing::Test {
  protected:
    /// Skips the test when no window can open; otherwise makes the folder
    /// `<temp>/<prefix>_<pid>_<test>` with an empty `scenes/` inside. A test's SetUp calls
    /// it first and returns when IsSkipped().
    void openFolder(const std::string& prefix) {
        std::string why;
        const auto mode = windowMode(why);
        if (!mode) GTEST_SKIP() << "no way to open a window here: " << why;
        mode_ = *mode;
        root_ = std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "scenes");
    }
    void TearDown() override {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path root_;
    std::string mode_;
};

} // namespace desktop_test
