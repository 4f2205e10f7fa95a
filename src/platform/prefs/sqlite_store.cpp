#include "platform/prefs/sqlite_store.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// WITHOUT ROWID keeps the entries in the key's own b-tree, so there is no second index that
// could disagree with the table and a quick check covers everything. `value` has no declared
// type on purpose: no column affinity, so a string such as "12" is never turned into a number.
// `crc` is a check of the entry (key, kind and value): the quick check proves the file's
// structure, not what a cell holds, so a flipped bit inside a value would otherwise read as
// a changed value. Files from before it have the column added; their entries have no check
// until they are read once.
constexpr const char* kSchema = "CREATE TABLE prefs("
                                "key TEXT PRIMARY KEY NOT NULL, "
                                "kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')), "
                                "value, crc INTEGER) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT INTO prefs(key, kind, value, crc) VALUES (?1, ?2, ?3, ?4) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                                "value = excluded.value, crc = excluded.crc";
constexpr const char* kUpsertWithoutCheck =
    "INSERT INTO prefs(key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// A killed process leaves its committed WAL frames in the page cache, and the next open
// replays them, so NORMAL already keeps every write that returned; FULL only adds an fsync
// per commit (about 7 times slower here), which matters for power loss, not for a crash.
constexpr const char* kPragmas = "PRAGMA synchronous = NORMAL";

constexpr int kBusyTimeoutMs = 2000;

SqliteStore::OpenStatus statusFor(int rc, bool errorMeansDamage) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return SqliteStore::OpenStatus::Damaged;
    // A plain SQL error on our own fixed statements means the file holds some other table shape.
    if (errorMeansDamage && primary == SQLITE_ERROR) return SqliteStore::OpenStatus::Damaged;
    return SqliteStore::OpenStatus::Unavailable;
}

std::string describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    const char* detail = db != nullptr ? sqlite3_errmsg(db) : nullptr;
    if (detail != nullptr && text != detail) text += std::string(": ") + detail;
    return text;
}

// FNV-1a over the entry as SQLite holds it: key, kind, the value's storage class and bytes.
struct EntryCheck {
    std::uint64_t h = 14695981039346656037ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    void text(std::string_view s) {
        const std::uint64_t n = s.size();
        bytes(&n, sizeof n);
        bytes(s.data(), s.size());
    }
    sqlite3_int64 value() const { return static_cast<sqlite3_int64>(h); }
};

sqlite3_int64 entryCheck(std::string_view key, std::string_view kind, int type, sqlite3_int64 asInt,
                         double asDouble, std::string_view asText) {
    EntryCheck c;
    c.text(key);
    c.text(kind);
    c.bytes(&type, sizeof type);
    if (type == SQLITE_INTEGER) c.bytes(&asInt, sizeof asInt);
    if (type == SQLITE_FLOAT) c.bytes(&asDouble, sizeof asDouble);
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) c.text(asText);
    return c.value();
}

// The check of a row as read: columns key, kind, value.
sqlite3_int64 rowCheck(sqlite3_stmt* select) {
    auto textOf = [&](int col) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_blob(select, col));
        return std::string_view(t ? t : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(select, col)));
    };
    // Each value is read only as the kind SQLite holds it, so nothing is converted.
    const int type = sqlite3_column_type(select, 2);
    return entryCheck(textOf(0), textOf(1), type,
                      type == SQLITE_INTEGER ? sqlite3_column_int64(select, 2) : 0,
                      type == SQLITE_FLOAT ? sqlite3_column_double(select, 2) : 0,
                      type == SQLITE_TEXT || type == SQLITE_BLOB ? textOf(2) : std::string_view());
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Reads one row into `out`; false when the kind and the value do not fit together.
bool readRow(sqlite3_stmt* select, std::pair<std::string, PrefValue>& out) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) return false;
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    out.first.assign(keyText, static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    const std::string_view kind(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
    const int type = sqlite3_column_type(select, 2);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return false;
        const sqlite3_int64 v = sqlite3_column_int64(select, 2);
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out.second = static_cast<std::int32_t>(v);
        return true;
    }
    if (kind == "float") {
        // SQLite stores a NaN as NULL; nothing else writes NULL here.
        if (type == SQLITE_NULL)
            out.second = std::numeric_limits<float>::quiet_NaN();
        else if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            out.second = static_cast<float>(sqlite3_column_double(select, 2));
        else
            return false;
        return true;
    }
    if (kind == "string") {
        if (type != SQLITE_TEXT) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        out.second = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        return true;
    }
    return false;
}

// The check reports a heading and one line per fault; the log wants a single short line.
std::string oneLine(std::string text) {
    const std::string heading = "*** in database main ***";
    if (text.starts_with(heading)) text.erase(0, heading.size());
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    constexpr std::size_t kMaxChars = 200;
    if (text.size() > kMaxChars) text.resize(kMaxChars);
    return text;
}

// SQLite reads a non-empty file shorter than one page as an empty database and would write
// over it, so the magic string is checked first. Missing and empty files are fresh stores
// (a new WAL database keeps its main file empty until the first checkpoint).
bool headerLooksRight(const std::string& path) {
    // Non-blocking: the caller has made sure this is a regular file, but not atomically.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true; // missing, or unreadable: SQLite gives the precise error
    char header[16] = {};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof header)) {
        const ssize_t n = ::read(fd, header + got, sizeof header - static_cast<std::size_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    if (got == 0) return true;
    return got == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0;
}

// The file and its companions must be plain files (or links to them): SQLite would hang
// on a FIFO and fail oddly on a folder or a device. "" when they are.
std::string specialFileProblem(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string name = path + suffix;
        struct stat st {};
        if (::stat(name.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode))
            return name + (S_ISDIR(st.st_mode) ? " is a folder" : " is not a regular file");
    }
    return {};
}

} // namespace

SqliteStore::OpenResult SqliteStore::open(const std::string& path) {
    OpenResult result;
    std::unique_ptr<SqliteStore> store(new SqliteStore);
    auto fail = [&](int rc, bool errorMeansDamage) {
        result.status = statusFor(rc, errorMeansDamage);
        result.reason = describe(store->db_, rc);
        // Entries read before a file turned out unwritable are still the player's progress;
        // those of a damaged file are not trusted.
        if (result.status == OpenStatus::Damaged) result.rows.clear();
        return std::move(result);
    };

    if (std::string problem = specialFileProblem(path); !problem.empty()) {
        result.status = OpenStatus::Unavailable;
        result.reason = problem;
        return result;
    }
    if (!headerLooksRight(path)) {
        result.status = OpenStatus::Damaged;
        result.reason = "not an SQLite database file";
        return result;
    }
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    sqlite3_extended_result_codes(store->db_, 1);
    sqlite3_busy_timeout(store->db_, kBusyTimeoutMs);

    // Everything is checked and read before anything is written, so a file that turns out
    // to be damaged is set aside exactly as it was found.
    {
        Statement check;
        rc = sqlite3_prepare_v2(store->db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        rc = sqlite3_step(check.stmt);
        if (rc != SQLITE_ROW) return fail(rc, false);
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            result.status = OpenStatus::Damaged;
            result.reason = "integrity check failed: " + oneLine(verdict ? verdict : "?");
            return result;
        }
    }

    bool haveTable = false;
    {
        Statement find;
        rc = sqlite3_prepare_v2(store->db_, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1,
                                &find.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        rc = sqlite3_step(find.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc, true);
        haveTable = rc == SQLITE_ROW;
    }
    bool haveCheck = false;
    if (haveTable) {
        Statement probe;
        haveCheck = sqlite3_prepare_v2(store->db_, "SELECT crc FROM prefs LIMIT 0", -1, &probe.stmt,
                                       nullptr) == SQLITE_OK;
    }
    // Entries of a file from before the check, whose check is written once it is open.
    std::vector<std::pair<std::string, sqlite3_int64>> unchecked;
    if (haveTable) {
        Statement select;
        rc = sqlite3_prepare_v2(store->db_,
                                haveCheck ? "SELECT key, kind, value, crc FROM prefs"
                                          : "SELECT key, kind, value FROM prefs",
                                -1, &select.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
        std::pair<std::string, PrefValue> row;
        while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
            if (sqlite3_column_type(select.stmt, 0) != SQLITE_TEXT ||
                sqlite3_column_type(select.stmt, 1) != SQLITE_TEXT) {
                ++result.skippedRows;
                continue;
            }
            const sqlite3_int64 check = rowCheck(select.stmt);
            const bool hasCheck = haveCheck && sqlite3_column_type(select.stmt, 3) != SQLITE_NULL;
            if (hasCheck && sqlite3_column_int64(select.stmt, 3) != check) {
                const auto* key =
                    reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
                result.damagedKeys.emplace_back(
                    key, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0)));
                continue;
            }
            if (readRow(select.stmt, row)) {
                if (!hasCheck) unchecked.emplace_back(row.first, check);
                result.rows.push_back(std::move(row));
            } else {
                ++result.skippedRows;
            }
        }
        if (rc != SQLITE_DONE) return fail(rc, true);
    }

    // Preparing the statements also proves an existing table has the key constraint the
    // upsert needs; it is done before the journal mode below rewrites the header.
    auto prepareStatements = [&] {
        int prc = sqlite3_prepare_v3(store->db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT,
                                     &store->upsert_, nullptr);
        if (prc != SQLITE_OK) return prc;
        prc = sqlite3_prepare_v3(store->db_, "DELETE FROM prefs WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &store->eraseOne_, nullptr);
        if (prc != SQLITE_OK) return prc;
        return sqlite3_prepare_v3(store->db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT,
                                  &store->eraseAll_, nullptr);
    };
    if (haveTable && haveCheck && (rc = prepareStatements()) != SQLITE_OK) return fail(rc, true);
    if (haveTable && !haveCheck) {
        Statement proof;
        rc = sqlite3_prepare_v2(store->db_, kUpsertWithoutCheck, -1, &proof.stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, true);
    }

    // Where WAL cannot be used SQLite keeps its rollback journal, which is just as crash safe.
    rc = sqlite3_exec(store->db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    rc = sqlite3_exec(store->db_, kPragmas, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    if (!haveTable) {
        rc = sqlite3_exec(store->db_, kSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        if ((rc = prepareStatements()) != SQLITE_OK) return fail(rc, false);
    }
    if (haveTable && !haveCheck) {
        rc = sqlite3_exec(store->db_, "ALTER TABLE prefs ADD COLUMN crc INTEGER", nullptr, nullptr,
                          nullptr);
        if (rc != SQLITE_OK) return fail(rc, false);
        if ((rc = prepareStatements()) != SQLITE_OK) return fail(rc, false);
    }
    if (!unchecked.empty()) {
        Statement update;
        rc = sqlite3_prepare_v2(store->db_, "UPDATE prefs SET crc = ?2 WHERE key = ?1", -1,
                                &update.stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(store->db_, "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t i = 0; rc == SQLITE_OK && i < unchecked.size(); ++i) {
            const auto& [key, check] = unchecked[i];
            sqlite3_bind_text(update.stmt, 1, key.data(), static_cast<int>(key.size()),
                              SQLITE_STATIC);
            sqlite3_bind_int64(update.stmt, 2, check);
            rc = sqlite3_step(update.stmt) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            sqlite3_reset(update.stmt);
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(store->db_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(store->db_))
                sqlite3_exec(store->db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, false);
        }
    }

    result.status = OpenStatus::Opened;
    result.store = std::move(store);
    return result;
}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(eraseOne_);
    sqlite3_finalize(eraseAll_);
    // Closing the last connection checkpoints the WAL back into the main file.
    sqlite3_close(db_);
}

bool SqliteStore::write(std::string_view key, const PrefValue& value, std::string& error) {
    return upsert(key, value, error);
}

bool SqliteStore::writeAll(
    const std::vector<std::pair<std::string_view, const PrefValue*>>& entries, std::string& error) {
    if (entries.size() == 1) return upsert(entries[0].first, *entries[0].second, error);
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db_, rc);
        return false;
    }
    for (const auto& [key, value] : entries) {
        if (!upsert(key, *value, error)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db_, rc);
        // A failed COMMIT may leave the transaction open; nothing of it reached the file.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

bool SqliteStore::upsert(std::string_view key, const PrefValue& value, std::string& error) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "key too long";
        return false;
    }
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* keyData = key.data() != nullptr ? key.data() : "";
    // Everything bound here outlives the step below and is cleared before returning.
    sqlite3_bind_text(upsert_, 1, keyData, static_cast<int>(key.size()), SQLITE_STATIC);
    const std::string_view keyView(keyData, key.size());
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, *i);
        sqlite3_bind_int64(upsert_, 4, entryCheck(keyView, "int", SQLITE_INTEGER, *i, 0, {}));
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        // SQLite keeps a NaN as NULL.
        const int type = std::isnan(*f) ? SQLITE_NULL : SQLITE_FLOAT;
        sqlite3_bind_int64(upsert_, 4,
                           entryCheck(keyView, "float", type, 0, static_cast<double>(*f), {}));
    } else {
        const std::string& s = std::get<std::string>(value);
        if (s.size() > static_cast<std::size_t>(INT_MAX)) {
            sqlite3_clear_bindings(upsert_);
            error = "value too long";
            return false;
        }
        sqlite3_bind_text(upsert_, 2, "string", 6, SQLITE_STATIC);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        sqlite3_bind_int64(upsert_, 4, entryCheck(keyView, "string", SQLITE_TEXT, 0, 0, s));
    }
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) error = describe(db_, rc);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool SqliteStore::erase(std::string_view key, std::string& error) {
    sqlite3_bind_text(eraseOne_, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                      SQLITE_STATIC);
    const int rc = sqlite3_step(eraseOne_);
    if (rc != SQLITE_DONE) error = describe(db_, rc);
    sqlite3_reset(eraseOne_);
    sqlite3_clear_bindings(eraseOne_);
    return rc == SQLITE_DONE;
}

bool SqliteStore::eraseAll(std::string& error) {
    const int rc = sqlite3_step(eraseAll_);
    if (rc != SQLITE_DONE) error = describe(db_, rc);
    sqlite3_reset(eraseAll_);
    return rc == SQLITE_DONE;
}

} // namespace engine
