// A write the disk refuses is logged, the session keeps the value, and the file catches up
// once writing works again.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/temp_dir.h"

namespace {

using engine::Log;
using engine::Prefs;

int linesContaining(const Log& log, const std::string& text) {
    int n = 0;
    for (const Log::Line& line : log.lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

// Runs in a child process, because it lowers the process's file size limit so that the
// database's journal cannot grow: the same failure as a full disk. Returns what went wrong.
std::string writeWhileTheDiskRefuses(const std::string& dir) {
    Log log;
    auto prefs = Prefs::open(dir, &log);
    if (!prefs->persistent()) return "store did not open";
    prefs->setInt("before", 1);

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit normal{};
    getrlimit(RLIMIT_FSIZE, &normal);
    rlimit tight = normal;
    tight.rlim_cur = std::filesystem::file_size(prefs->path() + "-wal");
    if (setrlimit(RLIMIT_FSIZE, &tight) != 0) return "could not lower the file size limit";

    prefs->setInt("PLAYER_CASH", 1000);
    if (prefs->getInt("PLAYER_CASH") != 1000) return "memory lost the failed write";
    if (linesContaining(log, "could not save") != 1) return "the failure was not logged once";
    prefs->setInt("PLAYER_CASH", 2000);
    prefs->setFloat("TotalScore", 5.5f);
    if (prefs->getInt("PLAYER_CASH") != 2000) return "memory lost the second failed write";
    if (linesContaining(log, "could not save") != 1) return "repeated failures flooded the log";
    for (const Log::Line& line : log.lines())
        if (line.text.find("could not save") != std::string::npos &&
            line.level != Log::Level::Error)
            return "the failure is not logged as an error";

    if (setrlimit(RLIMIT_FSIZE, &normal) != 0) return "could not restore the file size limit";
    prefs->setInt("other", 7);
    if (linesContaining(log, "works again") != 1) return "recovery was not logged";
    return {};
}

TEST(PrefsFailedWrite, MemoryKeepsTheValueAndTheFileCatchesUp) {
    TempDir dir;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const std::string problem = writeWhileTheDiskRefuses(dir.path());
        if (!problem.empty()) std::fprintf(stderr, "child: %s\n", problem.c_str());
        _exit(problem.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child died";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "see the child's line above";

    // Writes that failed were saved with the first write that worked.
    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    EXPECT_EQ(prefs->getInt("before"), 1);
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 2000);
    EXPECT_EQ(prefs->getFloat("TotalScore"), 5.5f);
    EXPECT_EQ(prefs->getInt("other"), 7);
    EXPECT_TRUE(log.lines().empty());
}

} // namespace
