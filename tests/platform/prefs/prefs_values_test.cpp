/*
 * Runs one set of value checks against a preferences store in three setups: written and read
 * through one open file, written and then read after closing and reopening that file, and kept in
 * memory. The parameterized tests write through prefs_, call settled() once, and then read through
 * the reference it returns, because in the reopened setup the first store no longer exists by
 * then. The plain tests after them open their own stores to check progress carried over several
 * openings, the creation of folder and file, and the empty path of a memory store.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/temp_dir.h"

namespace {

using engine::Prefs;

// Every behaviour below must hold for the file-backed store, for the same store after a
// reopen, and for the memory-only store.
enum class Backing { File, FileReopened, Memory };

class PrefsValues : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override {
        if (GetParam() == Backing::Memory)
            prefs_ = Prefs::inMemory();
        else
            prefs_ = Prefs::open(dir_.path(), &log_);
        // A file setup whose store is not persistent would pass the value checks from memory
        // alone. The fatal failure in SetUp keeps the test body from running in that case.
        if (GetParam() != Backing::Memory) {
            ASSERT_TRUE(prefs_->persistent());
        }
    }
    // Makes what was written so far come back from the file, where there is one.
    Prefs& settled() {
        if (GetParam() == Backing::FileReopened) {
            // The old store is destroyed before the new one opens the same folder. A plain
            // assignment would open the second store first, while the first still held the file.
            prefs_.reset();
            prefs_ = Prefs::open(dir_.path(), &log_);
        }
        return *prefs_;
    }

    // Declaration order matters here: members are destroyed in reverse, so the store goes first,
    // while the log it was given still exists, and the folder is removed last.
    TempDir dir_;
    engine::Log log_;
    std::unique_ptr<Prefs> prefs_;
};

TEST_P(PrefsValues, DefaultsForAbsentKeysAndOtherKinds) {
    prefs_->setInt("anInt", 7);
    prefs_->setFloat("aFloat", 2.5f);
    prefs_->setString("aString", "text");
    Prefs& p = settled();

    // A row holds the expected results of six reads of one key. For "anInt", holding 7, both int
    // reads give 7, while the float reads give 0 and 4.5 and the string reads give "" and "def": a
    // value of another kind counts as absent and is not converted.
    struct Case {
        const char* key;
        std::int32_t intRead, intWithDefault;
        float floatRead, floatWithDefault;
        std::string stringRead, stringWithDefault;
    };
    // Reads with a default of 42 / 4.5 / "def".
    const Case cases[] = {
        {"absent", 0, 42, 0.0f, 4.5f, "", "def"},
        {"anInt", 7, 7, 0.0f, 4.5f, "", "def"},
        {"aFloat", 0, 42, 2.5f, 2.5f, "", "def"},
        {"aString", 0, 42, 0.0f, 4.5f, "text", "text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.getInt(c.key), c.intRead) << c.key;
        EXPECT_EQ(p.getInt(c.key, 42), c.intWithDefault) << c.key;
        EXPECT_EQ(p.getFloat(c.key), c.floatRead) << c.key;
        EXPECT_EQ(p.getFloat(c.key, 4.5f), c.floatWithDefault) << c.key;
        EXPECT_EQ(p.getString(c.key), c.stringRead) << c.key;
        EXPECT_EQ(p.getString(c.key, "def"), c.stringWithDefault) << c.key;
    }
    // These checks come after the reads with defaults, so they also show that handing in a default
    // does not store it under the key.
    EXPECT_FALSE(p.hasKey("absent"));
    EXPECT_TRUE(p.hasKey("anInt"));
    EXPECT_TRUE(p.hasKey("aFloat"));
    EXPECT_TRUE(p.hasKey("aString"));
}

TEST_P(PrefsValues, KeysAreCaseSensitive) {
    prefs_->setInt("levelNumber", 5);
    prefs_->setInt("LevelNumber", 2);
    prefs_->setInt("LEVELNUMBER", 9);
    Prefs& p = settled();
    EXPECT_EQ(p.getInt("levelNumber"), 5);
    EXPECT_EQ(p.getInt("LevelNumber"), 2);
    EXPECT_EQ(p.getInt("LEVELNUMBER"), 9);
    // A spelling that was not written must stay absent, which rules out a lookup that folds case.
    EXPECT_FALSE(p.hasKey("levelnumber"));
}

TEST_P(PrefsValues, WritingAnotherKindReplacesTheKind) {
    prefs_->setInt("a", 3);
    prefs_->setFloat("a", 0.5f);
    prefs_->setFloat("b", 1.5f);
    prefs_->setString("b", "now text");
    prefs_->setString("c", "12");
    prefs_->setInt("c", 12);
    Prefs& p = settled();
    // Key "a" went from int 3 to float 0.5, so the int read falls back to -1: a key holds one kind
    // at a time, and the old value is not kept beside the new one.
    EXPECT_EQ(p.getInt("a", -1), -1);
    EXPECT_EQ(p.getFloat("a"), 0.5f);
    EXPECT_EQ(p.getFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(p.getString("b"), "now text");
    EXPECT_EQ(p.getString("c", "none"), "none");
    EXPECT_EQ(p.getInt("c"), 12);
}

TEST_P(PrefsValues, LastWriteWins) {
    // Writes 0, 1000, 2000, 3000 and 4000 to one key, so 4000 is what must remain.
    for (int i = 0; i < 5; ++i)
        prefs_->setInt("PLAYER_CASH", 1000 * i);
    prefs_->setFloat("TotalScore", 10.0f);
    prefs_->setFloat("TotalScore", 7.25f);
    Prefs& p = settled();
    EXPECT_EQ(p.getInt("PLAYER_CASH"), 4000);
    EXPECT_EQ(p.getFloat("TotalScore"), 7.25f);
}

TEST_P(PrefsValues, ExtremeValuesComeBackExactly) {
    // The length is passed because building the string from the literal alone would stop at the
    // NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    prefs_->setInt("min", INT32_MIN);
    prefs_->setInt("max", INT32_MAX);
    prefs_->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    prefs_->setFloat("big", std::numeric_limits<float>::max());
    prefs_->setFloat("inf", -std::numeric_limits<float>::infinity());
    prefs_->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs_->setFloat("negZero", -0.0f);
    prefs_->setFloat("third", 1.0f / 3.0f);
    prefs_->setString("empty", "");
    prefs_->setString("numeric", "0012");
    prefs_->setString("nul", withNul);
    prefs_->setString("utf8", "Grüße 🚚");
    prefs_->setString("long", longText);
    // The quote and the SQL words in this key must be stored as text. If they ran as a statement,
    // the table holding the other values would be gone before the reads below.
    prefs_->setString("quote'); DROP TABLE prefs; --", "key is data");
    // The empty string is a valid key of its own.
    prefs_->setInt("", 77);
    Prefs& p = settled();
    EXPECT_EQ(p.getInt("min"), INT32_MIN);
    EXPECT_EQ(p.getInt("max"), INT32_MAX);
    EXPECT_EQ(p.getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(p.getFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(p.getFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, and -0.0f equals 0.0f, so neither can be checked with EXPECT_EQ.
    // The default 1.0f is neither NaN nor negative, so a lost key fails both checks.
    EXPECT_TRUE(std::isnan(p.getFloat("nan", 1.0f)));
    EXPECT_TRUE(std::signbit(p.getFloat("negZero", 1.0f)));
    EXPECT_EQ(p.getFloat("third"), 1.0f / 3.0f);
    EXPECT_TRUE(p.hasKey("empty"));
    // A stored empty string differs from an absent key: the read returns "" and not the default.
    EXPECT_EQ(p.getString("empty", "def"), "");
    // The leading zeros must survive, which they would not if text that looks like a number were
    // stored as one.
    EXPECT_EQ(p.getString("numeric"), "0012");
    EXPECT_EQ(p.getInt("numeric", -1), -1);
    EXPECT_EQ(p.getString("nul"), withNul);
    EXPECT_EQ(p.getString("utf8"), "Grüße 🚚");
    EXPECT_EQ(p.getString("long"), longText);
    EXPECT_EQ(p.getString("quote'); DROP TABLE prefs; --"), "key is data");
    EXPECT_EQ(p.getInt(""), 77);
}

TEST_P(PrefsValues, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    prefs_->setInt("a", 1);
    prefs_->setString("b", "x");
    prefs_->deleteAll();
    // Writing after the wipe shows that the store still accepts values. In the reopened setup the
    // checks also prove that the wipe itself reached the file.
    prefs_->setInt("c", 3);
    Prefs& p = settled();
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_EQ(p.getInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(Backings, PrefsValues,
                         ::testing::Values(Backing::File, Backing::FileReopened, Backing::Memory),
                         [](const auto& info) {
                             // The returned text ends the test's name, as in
                             // Backings/PrefsValues.LastWriteWins/FileReopened. GoogleTest needs
                             // these suffixes to be unique, non-empty and free of spaces and
                             // punctuation.
                             switch (info.param) {
                             case Backing::File:
                                 return std::string("File");
                             case Backing::FileReopened:
                                 return std::string("FileReopened");
                             case Backing::Memory:
                                 return std::string("Memory");
                             }
                             return std::string();
                         });

TEST(PrefsFile, ValuesSurviveManyReopens) {
    TempDir dir;
    engine::Log log;
    for (int run = 1; run <= 5; ++run) {
        // The store lives for one pass of the loop, so it is closed before the next pass opens the
        // folder. Run 1 expects 0 and 0 from an empty store; run 3 expects level 2 and cash 2000.
        auto prefs = Prefs::open(dir.path(), &log);
        // Each run sees the previous run's progress and adds to it, as a player's sessions do.
        EXPECT_EQ(prefs->getInt("INCREASE_LEVEL"), run - 1);
        EXPECT_EQ(prefs->getInt("PLAYER_CASH"), (run - 1) * 1000);
        prefs->setInt("INCREASE_LEVEL", prefs->getInt("INCREASE_LEVEL") + 1);
        prefs->setInt("PLAYER_CASH", prefs->getInt("PLAYER_CASH") + 1000);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(PrefsFile, CreatesTheProfileFolderAndNamesItsFile) {
    TempDir dir;
    // None of the three nested folders exists yet, so open() has to create the whole chain. It
    // also has to manage without a log here.
    const std::string profile = dir.file("deep/er/profile");
    auto prefs = Prefs::open(profile, nullptr);
    EXPECT_TRUE(prefs->persistent());
    EXPECT_EQ(prefs->path(), profile + "/prefs.sqlite3");
    prefs->setInt("x", 1);
    EXPECT_TRUE(std::filesystem::exists(profile + "/prefs.sqlite3"));
}

TEST(PrefsMemory, KeepsNoFile) {
    auto prefs = Prefs::inMemory();
    EXPECT_FALSE(prefs->persistent());
    EXPECT_EQ(prefs->path(), "");
}

} // namespace
