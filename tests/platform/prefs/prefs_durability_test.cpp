// A write that returned must survive the process being killed right after it.
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/temp_dir.h"

namespace {

using engine::Prefs;

constexpr int kWritesPerRound = 3000;

std::string keyOf(int round, int i) {
    return "r" + std::to_string(round) + "_" + std::to_string(i);
}

// Writes keys 0, 1, 2 ... of the round, a mix of the three kinds, and reports each index
// through the pipe once its write returned. Never returns.
[[noreturn]] void writeAndReport(const std::string& dir, int round, int reportFd) {
    auto prefs = Prefs::open(dir, nullptr);
    if (!prefs->persistent()) _exit(3);
    for (int i = 0; i < kWritesPerRound; ++i) {
        const std::string key = keyOf(round, i);
        switch (i % 3) {
        case 0:
            prefs->setInt(key, i);
            break;
        case 1:
            prefs->setFloat(key, static_cast<float>(i) + 0.5f);
            break;
        default:
            prefs->setString(key, "v" + std::to_string(i));
            break;
        }
        prefs->setInt("lastWritten", i);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

// Runs one child and kills it right after it reported write `killAfter`; returns the index
// of the last write reported before the kill.
int killDuringWrites(const std::string& dir, int round, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        writeAndReport(dir, round, fds[1]);
    }
    close(fds[1]);
    int last = -1;
    int reported = 0;
    while (read(fds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
        last = reported;
        if (reported >= killAfter) {
            kill(child, SIGKILL);
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return last;
}

TEST(PrefsDurability, EveryReportedWriteSurvivesSigkill) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killPoint(0, kWritesPerRound - 2);

    std::vector<int> lastReported;
    // Rounds share the folder, so each one also starts from a store left by a killed process.
    for (int round = 0; round < 6; ++round) {
        const int killAfter = killPoint(random);
        const int last = killDuringWrites(dir.path(), round, killAfter);
        ASSERT_GE(last, killAfter)
            << "the child stopped before the kill point (round " << round << ")";
        lastReported.push_back(last);

        engine::Log log;
        auto prefs = Prefs::open(dir.path(), &log);
        ASSERT_TRUE(prefs->persistent());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        EXPECT_GE(prefs->getInt("lastWritten", -1), last) << "round " << round;
        for (int r = 0; r <= round; ++r) {
            int missing = 0;
            for (int i = 0; i <= lastReported[r]; ++i) {
                const std::string key = keyOf(r, i);
                bool ok = false;
                switch (i % 3) {
                case 0:
                    ok = prefs->getInt(key, -1) == i;
                    break;
                case 1:
                    ok = prefs->getFloat(key, -1.0f) == static_cast<float>(i) + 0.5f;
                    break;
                default:
                    ok = prefs->getString(key) == "v" + std::to_string(i);
                    break;
                }
                if (!ok) ++missing;
            }
            EXPECT_EQ(missing, 0) << "round " << r << " lost writes out of " << lastReported[r] + 1
                                  << " reported";
        }
    }
}

} // namespace
