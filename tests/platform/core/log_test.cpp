/*
 * Checks where a line given to the log ends up: the kept lines that contains() searches, standard
 * error, and an optional file. The echo settings decide what reaches standard error and leave the
 * kept lines alone. A file, once chosen, receives earlier lines as well as later ones, and a
 * failed choice leaves the log usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/core/log.h"

using engine::Log;

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Log, TerminalShowsOnlyWarningsAndErrorsUnlessVerbose) {
    Log log;
    log.setEchoLevel(Log::Level::Warning);
    ::testing::internal::CaptureStderr();
    log.info("Code in fadein");
    log.warning("ad networks: no plan");
    log.error("scene refused");
    const std::string quiet = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "warning: ad networks: no plan\nerror: scene refused\n");
    EXPECT_TRUE(log.contains("Code in fadein")) << "scripts still read every line";

    // Switching echo on overrides the Warning level set above, so an info line now comes through,
    // without a prefix. Switching it off below hides even errors.
    log.setEcho(true); // --verbose
    ::testing::internal::CaptureStderr();
    log.info("mypage: 0");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "mypage: 0\n");

    log.setEcho(false);
    ::testing::internal::CaptureStderr();
    log.error("unseen");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Log, FileGetsEveryLineIncludingThoseBeforeItWasChosen) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hr_log_" + std::to_string(getpid()) + "_file");
    std::filesystem::create_directories(dir);
    const auto path = dir / "haulroad.log";
    std::ofstream(path) << "last run's lines\n";
    Log log;
    log.info("early");
    std::string error;
    ASSERT_TRUE(log.writeToFile(path.string(), error)) << error;
    log.warning("later");
    // The log is still alive here, so both lines must reach the file without waiting for its
    // destructor. The line written beforehand is gone because choosing a file starts it afresh.
    EXPECT_EQ(readAll(path), "early\nwarning: later\n");
    EXPECT_EQ(log.filePath(), path.string());
    std::filesystem::remove_all(dir);

    Log other;
    // The folder was removed just above and the log does not create parent folders, so this call
    // has to fail and fill in the message.
    EXPECT_FALSE(other.writeToFile((dir / "no/such/folder/x.log").string(), error));
    EXPECT_NE(error.find("cannot write the log file"), std::string::npos) << error;
    other.info("goes on without a file");
    EXPECT_TRUE(other.contains("goes on without a file"));
}

} // namespace
