// The commit listener (the browser copies the profile to its storage from it) runs once
// per commit, after the commit is in the file, and never for a write with nothing to save.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "platform/prefs/temp_dir.h"

namespace {

using engine::Prefs;

// What a second reader of the file sees for `key` right now ("" when it has no row).
std::string valueInFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return out;
}

TEST(PrefsCommitListener, RunsOncePerCommitWithTheCommitAlreadyInTheFile) {
    TempDir dir;
    auto prefs = Prefs::open(dir.path(), nullptr);
    ASSERT_TRUE(prefs->persistent());
    std::vector<std::string> seen; // PLAYER_CASH as the file holds it at each call
    prefs->setOnCommitted([&] { seen.push_back(valueInFile(prefs->path(), "PLAYER_CASH")); });

    prefs->setInt("PLAYER_CASH", 500);
    ASSERT_EQ(seen, std::vector<std::string>{"500"});

    prefs->setInt("PLAYER_CASH", 500); // unchanged: nothing to commit
    EXPECT_EQ(seen.size(), 1u);

    {
        Prefs::Transaction win(prefs.get());
        prefs->setInt("PLAYER_CASH", 1500);
        prefs->setInt("INCREASE_LEVEL", 1);
        prefs->setInt("unlocked1", 1);
        EXPECT_EQ(seen.size(), 1u) << "told before the action's commit";
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"500", "1500"}));
}

TEST(PrefsCommitListener, AStoreInMemoryNeverCallsIt) {
    auto prefs = Prefs::inMemory();
    int calls = 0;
    prefs->setOnCommitted([&] { ++calls; });
    prefs->setInt("PLAYER_CASH", 500);
    {
        Prefs::Transaction win(prefs.get());
        prefs->setInt("PLAYER_CASH", 1500);
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
