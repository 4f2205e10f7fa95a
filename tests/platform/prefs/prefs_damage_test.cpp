// A damaged or unusable store file never stops the game and never loses the old file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Prefs;

// A file that is missing or cannot be opened reads as an empty string, with no failure here.
// Callers that depend on content check it themselves.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation drops whatever the file held before. ALogCutShortByACrashIsNotDamage relies on that
// to write back a shorter log under the same name.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Opening for both reading and writing without truncation keeps the bytes around the patch, and
// the size too as long as the patch ends inside the file. The file must exist already: this mode
// does not create one.
void overwriteAt(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(offset));
    io << bytes;
}

// A healthy store with enough entries to span many pages.
void writeHealthyStore(const std::string& dir) {
    // The store closes when this helper returns, so a damage step that follows patches a file
    // nobody has open. The values alone take 2000 * 40 = 80000 bytes, about 20 pages of 4096.
    auto prefs = Prefs::open(dir, nullptr);
    ASSERT_TRUE(prefs->persistent());
    for (int i = 0; i < 2000; ++i)
        prefs->setString("key" + std::to_string(i), std::string(40, 'v'));
}

// Opening creates the database when it is missing, which the ForeignTable and TableWithoutKey
// cases use to build a file from nothing. One call may hold several statements. No Prefs may have
// the file open meanwhile, since the callers stand in for another program.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The prefix also matches the companions of a kept file, which end in -wal and -shm. Directory
// order is unspecified, so the names are sorted: after one damage the database itself comes first,
// being the shortest, then -shm, then -wal. The tests index the result by that order.
std::vector<std::string> setAsideFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite3.damaged-")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Gives the first match, or null when no line matches. The pointer refers into the log, so use it
// while the log lives and before more lines are added.
const Log::Line* lineContaining(const Log& log, const std::string& text) {
    for (const Log::Line& line : log.lines())
        if (line.text.find(text) != std::string::npos) return &line;
    return nullptr;
}

// One way to ruin a store. The damage function gets the folder and the database path, and must
// leave no store open on them, because the test opens the profile right afterwards. The name
// becomes part of the test's name, so it may hold just letters, digits and underscores.
struct DamageCase {
    const char* what;
    std::function<void(const std::string& dir, const std::string& db)> damage;
};

class PrefsDamage : public ::testing::TestWithParam<DamageCase> {};

// Each case runs the same course: ruin the file, open the profile, check the kept copy and the log
// line, then prove the replacement store works by writing, closing and reopening it.
TEST_P(PrefsDamage, SetsTheFileAsideAndStartsFromDefaults) {
    TempDir dir;
    const std::string db = dir.file("prefs.sqlite3");
    GetParam().damage(dir.path(), db);
    // Taken before the open, since afterwards this path belongs to the fresh store and the old
    // bytes can be found only under the new name.
    const std::string damagedBytes = readFile(db);

    Log log;
    auto prefs = Prefs::open(dir.path(), &log);

    // The old file is kept, byte for byte, under a new name the log line gives.
    const std::vector<std::string> aside = setAsideFiles(dir.path());
    // Companions would be counted too, so exactly one name also shows that no -wal or -shm was
    // moved along. The name is needed below, hence the assertion that stops the test.
    ASSERT_EQ(aside.size(), 1u) << "set aside: " << ::testing::PrintToString(aside);
    // Compared inside EXPECT_TRUE so that a failure prints the short message instead of two whole
    // binary files.
    EXPECT_TRUE(readFile(dir.file(aside[0])) == damagedBytes) << "the kept file was changed";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find("was damaged"), std::string::npos) << log.lines()[0].text;
    // The database library's own error text may end up in the message, so the test pins down that
    // the report stays a single line.
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(dir.file(aside[0])), std::string::npos)
        << log.lines()[0].text;

    // A fresh, empty and working store took its place.
    ASSERT_TRUE(prefs->persistent());
    // writeHealthyStore wrote key1, so finding it here would mean that entries were carried over
    // from the damaged file.
    EXPECT_FALSE(prefs->hasKey("key1"));
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 0);
    prefs->setInt("PLAYER_CASH", 1000);
    // The old store must be closed first. The assignment below evaluates its right side before it
    // destroys the previous object, so without this the profile would still be in use by the first
    // store.
    prefs.reset();
    Log again;
    prefs = Prefs::open(dir.path(), &again);
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 0 + 1000);
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(again.lines().empty()) << again.lines().front().text;
    EXPECT_EQ(setAsideFiles(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsDamage,
    ::testing::Values(
        DamageCase{"NotADatabase",
                   [](const std::string&, const std::string& db) {
                       // At more than 3000 bytes the file is longer than a database header, so it
                       // is judged by content and not by being too short.
                       writeFile(db, std::string(3000, 'x') + "this was never a database");
                   }},
        DamageCase{"CorruptHeader",
                   [](const std::string& dir, const std::string& db) {
                       writeHealthyStore(dir);
                       // Covers the 16-byte signature at the start of an SQLite file. The pages
                       // behind it stay as they were.
                       overwriteAt(db, 0, std::string(16, '\x5a'));
                   }},
        DamageCase{"CorruptPage",
                   [](const std::string& dir, const std::string& db) {
                       writeHealthyStore(dir);
                       const auto size = fs::file_size(db);
                       // The file is a whole number of pages. With an even count the patch
                       // replaces exactly one page, with an odd count it covers the halves of two
                       // neighbours. The header stays intact, so the file still opens as a
                       // database.
                       overwriteAt(db, size / 2, std::string(4096, '\xa5'));
                   }},
        DamageCase{"Truncated",
                   [](const std::string& dir, const std::string& db) {
                       writeHealthyStore(dir);
                       // For N pages the new size is N * 2048 + 100, which is never a multiple of
                       // 4096. The file therefore ends inside a page while its header still counts
                       // all N.
                       fs::resize_file(db, fs::file_size(db) / 2 + 100);
                   }},
        DamageCase{"ForeignTable",
                   [](const std::string&, const std::string& db) {
                       // A sound database by SQLite's own rules. It counts as damaged because its
                       // prefs table has other columns than the store needs.
                       runSql(db,
                              "CREATE TABLE prefs(name, score); INSERT INTO prefs VALUES ('a', 1)");
                   }},
        // Right columns, but no key: the upsert cannot work on it.
        DamageCase{"TableWithoutKey",
                   [](const std::string&, const std::string& db) {
                       runSql(db, "CREATE TABLE prefs(key, kind, value);"
                                  "INSERT INTO prefs VALUES ('a', 'int', 1)");
                   }}),
    [](const auto& info) { return std::string(info.param.what); });

// SQLite finds a log by the name of its database. The companions must therefore take the same new
// stem as the kept file, and must not stay behind next to the fresh store.
TEST(PrefsDamageCompanions, WalAndShmMoveWithTheFile) {
    TempDir dir;
    const std::string db = dir.file("prefs.sqlite3");
    writeFile(db, "garbage, not a database");
    writeFile(db + "-wal", "old wal");
    writeFile(db + "-shm", "old shm");

    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    ASSERT_TRUE(prefs->persistent());
    const std::vector<std::string> aside = setAsideFiles(dir.path());
    // Three names are expected: the database, -shm and -wal, in the sorted order that the index
    // checks below rely on.
    ASSERT_EQ(aside.size(), 3u) << ::testing::PrintToString(aside);
    EXPECT_EQ(readFile(dir.file(aside[0])), "garbage, not a database");
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(readFile(dir.file(aside[2])), "old wal");
    prefs->setInt("a", 1);
    prefs.reset(); // one store at a time on a profile
    EXPECT_EQ(Prefs::open(dir.path(), nullptr)->getInt("a"), 1);
}

// The second damage comes moments after the first, so the new names must differ even then. Each
// open is a temporary that closes at the end of its statement, which leaves the path free for the
// next garbage.
TEST(PrefsDamageCompanions, TwoDamagesKeepBothFiles) {
    TempDir dir;
    const std::string db = dir.file("prefs.sqlite3");
    writeFile(db, "first garbage");
    Prefs::open(dir.path(), nullptr);
    writeFile(db, "second garbage");
    Prefs::open(dir.path(), nullptr);

    const std::vector<std::string> aside = setAsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{readFile(dir.file(aside[0])), readFile(dir.file(aside[1]))};
    // The contents are sorted because the order of the names need not follow the order in which
    // the damages happened.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// Here the file is sound and just two rows make no sense, so the rows are skipped, reported by
// count, and nothing is set aside. 5000000000 is above 2147483647, the largest 32-bit int.
TEST(PrefsDamageRows, UnreadableEntriesAreSkippedAndTheRestLoads) {
    TempDir dir;
    Prefs::open(dir.path(), nullptr)->setInt("good", 5);
    // A hand-edited file: an int too large for 32 bits, and a kind that does not fit its value.
    runSql(dir.file("prefs.sqlite3"),
           "INSERT INTO prefs(key, kind, value) VALUES ('huge', 'int', 5000000000);"
           "INSERT INTO prefs(key, kind, value) VALUES ('wrong', 'int', 'text');");
    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    EXPECT_EQ(prefs->getInt("good"), 5);
    EXPECT_FALSE(prefs->hasKey("huge"));
    EXPECT_FALSE(prefs->hasKey("wrong"));
    ASSERT_NE(lineContaining(log, "ignored 2 unreadable entries"), nullptr);
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());
    // Writing such a key again repairs its entry.
    prefs->setInt("huge", 1);
    // Closing and opening again makes the value come from the file and not from the memory of the
    // session that wrote it.
    prefs.reset();
    EXPECT_EQ(Prefs::open(dir.path(), nullptr)->getInt("huge"), 1);
}

// A file that is merely busy must not be mistaken for a damaged one: the saved values load, the
// session goes on in memory, and the file keeps its name and content.
TEST(PrefsLocked, AFileThatCanBeReadButNotWrittenStillGivesTheSavedValues) {
    TempDir dir;
    const std::string db = dir.file("prefs.sqlite3");
    {
        auto prefs = Prefs::open(dir.path(), nullptr);
        prefs->setInt("PLAYER_CASH", 3000);
    }
    // Another program holds the write lock of a rollback-journal database: it can be read,
    // but not switched to WAL or written.
    runSql(db, "PRAGMA journal_mode = DELETE");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &holder), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would take no lock until its
    // first statement. Readers are still let in, which is the state under test.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    EXPECT_FALSE(prefs->persistent());
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 3000);
    // One line for the whole situation: the failed switch to writing must not add a second report.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("can read but not write"), std::string::npos)
        << log.lines()[0].text;
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());
    prefs->setInt("PLAYER_CASH", 4000);
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 4000);

    // Ends the lock, so that the last open below meets a free file and its result depends on the
    // content alone.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    prefs.reset();
    // Nothing of the memory-only session reached the file; the saved value is intact.
    EXPECT_EQ(Prefs::open(dir.path(), nullptr)->getInt("PLAYER_CASH"), 3000);
}

// One profile that cannot hold a store. The function prepares it inside the given temporary folder
// and returns the path to open, which may lie below a plain file or be empty. The name goes into
// the test's name, as in DamageCase.
struct UnusableCase {
    const char* what;
    std::function<std::string(const TempDir&)> profileDir; // makes the folder, returns it
};

class PrefsUnusable : public ::testing::TestWithParam<UnusableCase> {};

// Whatever makes the profile unusable, opening must return a working store, say so in one error
// line and move nothing. The values are then checked in the running session only, as there is no
// file to reopen.
TEST_P(PrefsUnusable, RunsFromMemoryWithOneClearLine) {
    TempDir dir;
    const std::string profile = GetParam().profileDir(dir);
    Log log;
    auto prefs = Prefs::open(profile, &log);
    EXPECT_FALSE(prefs->persistent());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Error);
    EXPECT_NE(log.lines()[0].text.find("will not be saved"), std::string::npos)
        << log.lines()[0].text;
    // Nothing was taken for damage and moved.
    if (fs::is_directory(profile)) {
        // Guarded because FolderUnderAFile and NoProfileFolder give no directory, and listing one
        // that does not exist throws.
        EXPECT_TRUE(setAsideFiles(profile).empty());
    }

    prefs->setInt("PLAYER_CASH", 1000);
    // An empty string is a stored value, not an absent one, so hasKey must still find the entry.
    prefs->setString("playerName", "");
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 1000);
    EXPECT_TRUE(prefs->hasKey("playerName"));
}

INSTANTIATE_TEST_SUITE_P(
    Unusable, PrefsUnusable,
    ::testing::Values(UnusableCase{"FolderUnderAFile",
                                   [](const TempDir& dir) {
                                       // A plain file sits where a parent folder is needed, so the
                                       // profile below it cannot be created, whatever the
                                       // permissions.
                                       writeFile(dir.file("file"), "a plain file");
                                       return dir.file("file/profile");
                                   }},
                      // Opening a FIFO for reading waits for a writer: the game would hang at
                      // start with no line.
                      UnusableCase{"DatabaseIsAFifo",
                                   [](const TempDir& dir) {
                                       mkfifo(dir.file("prefs.sqlite3").c_str(), 0644);
                                       return dir.path();
                                   }},
                      UnusableCase{"WalIsAFifo",
                                   [](const TempDir& dir) {
                                       { Prefs::open(dir.path(), nullptr)->setInt("a", 1); }
                                       // The store in the block above has to be closed by now.
                                       // SQLite removes the log when the last connection closes,
                                       // and mkfifo fails if the name is still taken.
                                       mkfifo(dir.file("prefs.sqlite3-wal").c_str(), 0644);
                                       return dir.path();
                                   }},
                      UnusableCase{"DatabaseIsAFolder",
                                   [](const TempDir& dir) {
                                       fs::create_directory(dir.file("prefs.sqlite3"));
                                       return dir.path();
                                   }},
                      UnusableCase{"NoProfileFolder",
                                   [](const TempDir&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace

namespace {

// Leaves a store whose last changes are still in its WAL, as a game killed while running
// would: five commits, one key each.
void writeFiveCommitsAndDie(const std::string& dir) {
    // A separate process is needed because a store that ends normally in this one would close its
    // database and fold the log into it.
    const pid_t child = fork();
    if (child == 0) {
        auto prefs = Prefs::open(dir, nullptr);
        for (int i = 1; i <= 5; ++i)
            prefs->setInt("change" + std::to_string(i), i);
        // Skips destructors, so prefs is never closed and the five commits stay in the -wal file
        // for the tests to damage.
        _exit(0); // no close: nothing is checkpointed
    }
    // The child must be gone before the caller touches the files or opens the same profile.
    int status = 0;
    waitpid(child, &status, 0);
}

} // namespace

// Frame checksums in a WAL build on each other, so SQLite stops at the first bad frame and ignores
// what follows without an error. This test demands a report in that case. The two tests with a
// broken last frame mark the other side of the line: an unfinished tail is normal after a kill and
// stays silent.
TEST(PrefsDamageWal, AFlippedByteInTheLogIsReportedAndTheLogKeptInsteadOfSilentlyDroppingChanges) {
    TempDir dir;
    writeFiveCommitsAndDie(dir.path());
    const std::string wal = dir.file("prefs.sqlite3-wal");
    const std::string before = readFile(wal);
    ASSERT_GT(before.size(), 4096u * 4) << "the changes are in the log";
    // Page size 4096: frame k starts at 32 + k * (24 + 4096). Damage the page of frame 3.
    const std::size_t frame3 = 32 + 3 * (24 + 4096);
    std::string flipped = before.substr(frame3 + 24 + 100, 1);
    // Flipping one bit of the byte that is there guarantees a change, which writing a fixed value
    // would not.
    flipped[0] = static_cast<char>(flipped[0] ^ 0x40);
    overwriteAt(wal, frame3 + 24 + 100, flipped);

    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    const Log::Line* line = lineContaining(log, "-wal is damaged");
    ASSERT_NE(line, nullptr) << (log.lines().empty() ? "no line" : log.lines()[0].text);
    EXPECT_EQ(line->level, Log::Level::Error);
    EXPECT_NE(line->text.find("every later change are lost"), std::string::npos) << line->text;
    const auto aside = setAsideFiles(dir.path());
    ASSERT_FALSE(aside.empty());
    // Equal size shows that the frames behind the damaged one were kept as well, not just the part
    // SQLite could still use.
    EXPECT_EQ(readFile(dir.file(aside[0] + "-wal")).size(), before.size()) << "the log is kept";
    EXPECT_EQ(prefs->getInt("change1"), 1) << "the changes before the damage are there";
}

// A frame takes 4120 bytes, so cutting 1000 leaves 3120 of the last one. That frame belongs to the
// last commit, so change4 must still load. Nothing is asserted about change5.
TEST(PrefsDamageWal, ALogCutShortByACrashIsNotDamage) {
    TempDir dir;
    writeFiveCommitsAndDie(dir.path());
    const std::string wal = dir.file("prefs.sqlite3-wal");
    const std::string whole = readFile(wal);
    writeFile(wal, whole.substr(0, whole.size() - 1000)); // the last frame half written
    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());
    EXPECT_EQ(prefs->getInt("change4"), 4);
}

// Unlike a row that makes no sense, a value that fails its check means the file was damaged: the
// entry is dropped by name, the sound ones stay in use, and the file as found is kept aside.
TEST(PrefsDamageRows, AFlippedBitInsideAValueIsReportedInsteadOfReadAsAChangedValue) {
    TempDir dir;
    {
        auto prefs = Prefs::open(dir.path(), nullptr);
        prefs->setString("playerName", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
        prefs->setInt("PLAYER_CASH", 4200);
        prefs->setInt("levelTwo", 1);
    } // closed: the file itself holds every entry
    const std::string db = dir.file("prefs.sqlite3");
    const std::string bytes = readFile(db);
    const std::size_t at = bytes.find("AAAAAAAAAAAAAAAA");
    ASSERT_NE(at, std::string::npos);
    // Turns the fourth A (0x41) into C (0x43), a difference of one bit. The length does not
    // change, so the text is still a valid value.
    overwriteAt(db, at + 3, "C"); // the structure stays sound: the quick check passes it

    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    const Log::Line* line = lineContaining(log, "damaged entries");
    ASSERT_NE(line, nullptr) << (log.lines().empty() ? "no line" : log.lines()[0].text);
    EXPECT_NE(line->text.find("'playerName'"), std::string::npos) << line->text;
    EXPECT_EQ(prefs->getString("playerName", "default"), "default");
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 4200) << "the sound entries are kept";
    EXPECT_EQ(prefs->getInt("levelTwo"), 1);
    const auto aside = setAsideFiles(dir.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(readFile(dir.file(aside[0])).find("AAACAAAA"), std::string::npos)
        << "the file is kept as it was found";
    prefs.reset();
    Log again;
    // The first open must have left a file that passes its checks, otherwise the same entry would
    // be reported at each start.
    Prefs::open(dir.path(), &again);
    EXPECT_TRUE(again.lines().empty()) << "reported once: " << again.lines()[0].text;
}

// The table is built by hand with three columns and no check data. Such a file must load without
// complaint, and the first open must add the check, which the second half proves by changing a
// value behind the store's back.
TEST(PrefsDamageRows, AFileFromBeforeTheEntryCheckLoadsAndGainsIt) {
    TempDir dir;
    const std::string db = dir.file("prefs.sqlite3");
    runSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
               "(kind IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
               "INSERT INTO prefs VALUES ('PLAYER_CASH', 'int', 3000), ('handling0', 'float', 0.5),"
               "('playerName', 'string', '')");
    {
        Log log;
        auto prefs = Prefs::open(dir.path(), &log);
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
        EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 3000);
        EXPECT_FLOAT_EQ(prefs->getFloat("handling0"), 0.5f);
    }
    // Now checked: a changed value is caught.
    runSql(db, "UPDATE prefs SET value = 999999 WHERE key = 'PLAYER_CASH'");
    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    // The UPDATE touches the value alone, so it no longer agrees with what the first open
    // recorded. The entry is named in the log and reads as the default 0, neither 3000 nor 999999.
    EXPECT_NE(lineContaining(log, "'PLAYER_CASH'"), nullptr);
    EXPECT_EQ(prefs->getInt("PLAYER_CASH"), 0);
    EXPECT_FLOAT_EQ(prefs->getFloat("handling0"), 0.5f);
}

TEST(PrefsDamageWal, ALastFrameTornByAKillIsNotDamage) {
    TempDir dir;
    writeFiveCommitsAndDie(dir.path());
    const std::string wal = dir.file("prefs.sqlite3-wal");
    const std::string whole = readFile(wal);
    const std::size_t frameBytes = 24 + 4096;
    // The division counts whole frames after the 32-byte log header. With 8 frames the size is 32
    // + 8 * 4120 = 32992, and the last page starts at 32 + 7 * 4120 + 24 = 28896.
    const std::size_t frames = (whole.size() - 32) / frameBytes;
    ASSERT_GE(frames, 2u);
    // The last frame's header is written, its page still holds what was there before.
    const std::size_t lastPage = 32 + (frames - 1) * frameBytes + 24;
    overwriteAt(wal, lastPage + 10, std::string(50, '\x5a'));
    Log log;
    auto prefs = Prefs::open(dir.path(), &log);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
    EXPECT_TRUE(setAsideFiles(dir.path()).empty());
    EXPECT_EQ(prefs->getInt("change1"), 1);
}
