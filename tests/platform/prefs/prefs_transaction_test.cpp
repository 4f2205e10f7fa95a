// One player action's stored values commit together: a kill can never keep part of it.
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/temp_dir.h"

namespace {

using engine::Prefs;

// The two amounts make the cash follow from the counters: wins * 1000 - purchases * 100. After 2
// wins and 4 purchases it must be 1600. tornPart checks this sum, so an action that changes the
// cash must change its counter too.
constexpr int kUpgradePrice = 100;
constexpr int kWinPay = 1000;

// Plays purchases and wins as the workshop and the gameplay controller store them, each
// action inside one transaction, until killed.
[[noreturn]] void buyAndWinForever(const std::string& dir) {
    auto prefs = Prefs::open(dir, nullptr);
    // An exit code instead of a kill, which the parent's WIFSIGNALED check turns into a failure.
    if (!prefs->persistent()) _exit(3);
    for (unsigned n = 0;; ++n) {
        // Lives for one pass of the loop, so its end commits the whole action before the next
        // begins. The state is read from the store and not from n, so a new child continues where
        // the killed one stopped.
        Prefs::Transaction together(prefs.get());
        const int cash = prefs->getInt("PLAYER_CASH");
        // Two purchases, then a win. Cash may go below zero on the way: from an empty store it
        // runs -100, -200, 800.
        if (n % 3 == 2) {
            const int wins = prefs->getInt("INCREASE_LEVEL") + 1;
            prefs->setInt("INCREASE_LEVEL", wins);
            prefs->setInt("PLAYER_CASH", cash + kWinPay);
            prefs->setInt("unlocked" + std::to_string(wins), 1);
        } else {
            const int count = prefs->getInt("handling00") + 1;
            prefs->setFloat("handling0", 0.4f + 0.1f * static_cast<float>(count));
            prefs->setInt("PLAYER_CASH", cash - kUpgradePrice);
            prefs->setInt("handling00", count);
        }
    }
}

// Which part of the stored state disagrees with the rest; "" when it is whole.
std::string tornPart(const Prefs& p) {
    // An empty store counts as whole: with no wins and no purchases the cash must be 0 and
    // unlocked1 absent. That matters when a child is killed before its first commit.
    const int wins = p.getInt("INCREASE_LEVEL");
    const int count = p.getInt("handling00");
    if (p.getInt("PLAYER_CASH") != wins * kWinPay - count * kUpgradePrice) return "cash";
    // Exact comparison of floats works because buyAndWinForever computes the value with the same
    // expression. Change both together.
    if (count > 0 && p.getFloat("handling0") != 0.4f + 0.1f * static_cast<float>(count))
        return "upgrade value";
    if (wins > 0 && p.getInt("unlocked" + std::to_string(wins)) != 1) return "unlock";
    // Catches the opposite tear: an unlock that was saved while its win counter was not.
    if (p.hasKey("unlocked" + std::to_string(wins + 1))) return "unlock ahead of the counter";
    return {};
}

// Reads through a connection of its own, so it sees committed rows and not what the store holds in
// memory. The order is by byte value, which puts PLAYER_CASH before handling0. A file that cannot
// be read gives an empty list.
std::vector<std::string> fileKeys(const std::string& db) {
    std::vector<std::string> keys;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT key FROM prefs ORDER BY key", -1, &s, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // A failed open usually still hands back a handle, so it is closed on both paths.
    sqlite3_close(raw);
    return keys;
}

} // namespace

TEST(PrefsTransaction, NothingReachesTheFileUntilTheActionEndsThenAllOfIt) {
    TempDir dir;
    auto prefs = Prefs::open(dir.path(), nullptr);
    ASSERT_TRUE(prefs->persistent());
    prefs->setInt("PLAYER_CASH", 5000);
    {
        Prefs::Transaction outer(prefs.get());
        prefs->setInt("PLAYER_CASH", 4000);
        {
            Prefs::Transaction inner(prefs.get()); // a nested scope joins the outer one
            prefs->setFloat("handling0", 0.5f);
        }
        prefs->setInt("handling00", 1);
        EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 4000) << "reads see the new values at once";
        // The inner scope has ended by now. Seeing just the old key shows that its end did not
        // commit on behalf of the outer one.
        EXPECT_EQ(fileKeys(prefs->path()), std::vector<std::string>{"PLAYER_CASH"});
    }
    EXPECT_EQ(fileKeys(prefs->path()),
              (std::vector<std::string>{"PLAYER_CASH", "handling0", "handling00"}));
    prefs.reset();
    auto again = Prefs::open(dir.path(), nullptr);
    EXPECT_EQ(again->getInt("PLAYER_CASH"), 4000);
    EXPECT_EQ(again->getFloat("handling0"), 0.5f);
    EXPECT_EQ(again->getInt("handling00"), 1);
}

TEST(PrefsTransaction, AStoreWithoutAFileAndANullStoreTakeTheScopeToo) {
    auto prefs = Prefs::inMemory();
    {
        Prefs::Transaction together(prefs.get());
        prefs->setInt("a", 1);
    }
    EXPECT_EQ(prefs->getInt("a"), 1);
    // Both the constructor and the destructor at the end of the test must accept null.
    Prefs::Transaction none(nullptr); // a world without a store
}

// Forty children in turn work on one folder and are killed at random moments. After each kill the
// parent opens the store and checks that the values agree. The seed is printed on failure, though
// the exact kill point also depends on scheduling.
TEST(PrefsTransaction, KilledPurchasesAndWinsNeverLeaveATornState) {
    TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifeMicros(2000, 40000);
    int torn = 0, actions = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        // Must come before the kill below: a failed fork gives -1, and kill with -1 signals every
        // process this user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) buyAndWinForever(dir.path());
        usleep(static_cast<useconds_t>(lifeMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

        engine::Log log;
        // Closes at the end of the round, which frees the profile for the next child.
        auto prefs = Prefs::open(dir.path(), &log);
        ASSERT_TRUE(prefs->persistent());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        const std::string part = tornPart(*prefs);
        if (!part.empty()) {
            ++torn;
            ADD_FAILURE() << "round " << round << ": torn " << part;
        }
        // The counters carry over between rounds, so this is the running total and the last
        // round's value is the one checked. More than 40 means over one action per round on
        // average.
        actions = prefs->getInt("INCREASE_LEVEL") + prefs->getInt("handling00");
    }
    EXPECT_EQ(torn, 0);
    EXPECT_GT(actions, 40) << "the children got through too few actions to test anything";
}

TEST(PrefsProfileLock, ASecondStoreOnTheSameProfileIsToldItIsInUse) {
    TempDir dir;
    auto first = Prefs::open(dir.path(), nullptr);
    first->setInt("INCREASE_LEVEL", 30);
    engine::Log log;
    auto second = Prefs::open(dir.path(), &log);
    EXPECT_TRUE(second->profileInUse());
    EXPECT_FALSE(second->persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("in use by another running game"), std::string::npos)
        << log.lines()[0].text;
    second->setInt("INCREASE_LEVEL", 15); // kept in memory only
    // The second store goes first, while the first is still open, so that anything it wrote on
    // closing would show up as 15 in the last check.
    second.reset();
    first.reset();
    auto third = Prefs::open(dir.path(), nullptr);
    EXPECT_FALSE(third->profileInUse()) << "the profile is free once the first game closed";
    EXPECT_EQ(third->getInt("INCREASE_LEVEL"), 30);
}

TEST(PrefsReadOnlyProfile, AFolderThatCannotBeWrittenStillShowsTheProgress) {
    // Root may write whatever the mode bits say, so the folder would not be read-only at all.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempDir dir;
    // A folder inside the temporary one, so that changing its mode leaves the outer folder
    // writable.
    const std::string profile = dir.file("profile");
    {
        auto prefs = Prefs::open(profile, nullptr);
        prefs->setInt("PLAYER_CASH", 3000);
        prefs->setInt("levelTwo", 1);
    }
    chmod(profile.c_str(), 0555);
    engine::Log log;
    auto prefs = Prefs::open(profile, &log);
    // Restored right after the open, before any check, so that the temporary folder can be removed
    // later. The checks use what the open already loaded.
    chmod(profile.c_str(), 0755);
    EXPECT_FALSE(prefs->persistent());
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 3000);
    EXPECT_EQ(prefs->getInt("levelTwo"), 1);
}

TEST(PrefsReadOnlyProfile, AStoreSQLiteCannotOpenInPlaceIsReadFromACopy) {
    // SQLite cannot open a WAL store whose shared-memory companion it cannot make (as in a
    // folder the game may not write); the saved values still show, from a copy.
    TempDir dir;
    {
        auto prefs = Prefs::open(dir.path(), nullptr);
        prefs->setInt("PLAYER_CASH", 3000);
        prefs->setInt("levelTwo", 1);
    }
    // A directory now holds the name SQLite needs for its shared memory. The store above must be
    // closed first, as mkdir fails while the -shm file exists.
    ASSERT_EQ(mkdir(dir.file("prefs.sqlite3-shm").c_str(), 0755), 0);
    engine::Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    EXPECT_FALSE(prefs->persistent());
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 3000);
    EXPECT_EQ(prefs->getInt("levelTwo"), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("can read but not write"), std::string::npos)
        << log.lines()[0].text;
}
