// The preference store's file: one SQLite table of (key, kind, value), each write its
// own committed transaction.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/prefs_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore {
  public:
    enum class OpenStatus {
        Opened,
        Damaged,    // the file is not a readable preference database; set it aside
        Unavailable // the file could not be opened (permissions, locks, I/O); leave it alone
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;                 // why it failed, for the log
        std::unique_ptr<SqliteStore> store; // set when Opened
        // Every entry read at open; also kept when the file could be read but not written.
        std::vector<std::pair<std::string, PrefValue>> rows;
        int skippedRows = 0; // entries whose kind or value could not be read
        // Entries whose check does not match what they hold (a flipped bit inside a value);
        // left out of `rows`.
        std::vector<std::string> damagedKeys;
    };

    static OpenResult open(const std::string& path);
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    /// Commits one entry. False with `error` set when the write did not reach the file.
    bool write(std::string_view key, const PrefValue& value, std::string& error);
    /// Commits several entries as one transaction: all of them reach the file or none.
    bool writeAll(const std::vector<std::pair<std::string_view, const PrefValue*>>& entries,
                  std::string& error);
    /// Removes one entry.
    bool erase(std::string_view key, std::string& error);
    /// Removes every entry in one transaction.
    bool eraseAll(std::string& error);

  private:
    SqliteStore() = default;
    bool upsert(std::string_view key, const PrefValue& value, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* eraseOne_ = nullptr;
};

} // namespace engine
