// The preference store: everything the game keeps between runs, as one flat map from
// case-sensitive string keys to 32-bit integers, 32-bit floats or strings.
//
// Reads come from memory. Every write is committed to `<profileDir>/prefs.sqlite3` before
// it returns, so it survives the process being killed right after. The store never reports
// an error to the game: a damaged file is set aside (kept as prefs.sqlite3.damaged-<time>)
// and the store starts from defaults; a file that cannot be opened, or a write that fails,
// is logged and the session goes on with the values in memory.
//
// Used from the main loop only; not thread safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/prefs/prefs_value.h"
#include "platform/prefs/profile_dir.h"

namespace engine {

class Log;
class SqliteStore;

class Prefs {
  public:
    /// Opens (creating the folder and file if needed) `<profileDir>/prefs.sqlite3`. Never
    /// fails: without a usable file the store runs from memory only. `log` may be null.
    static std::unique_ptr<Prefs> open(const std::string& profileDir, Log* log);
    /// A store that keeps nothing on disk, for tests and tools.
    static std::unique_ptr<Prefs> inMemory();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // A key that is absent, or holds another kind, reads as the default.
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, const std::string& def = {}) const;
    /// True when the key holds a value of any kind.
    bool hasKey(std::string_view key) const;
    /// Every key and its value, in key order (fingerprints of a run, tools).
    std::vector<std::pair<std::string, PrefValue>> entries() const;

    // A write replaces the key's value and, if it differs, its kind.
    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    /// Removes every key, in memory and on disk (tests and tools; the game never deletes).
    void deleteAll();

    /// Groups the writes of one player action (a purchase, a win) into one commit, so a
    /// crash or a kill in the middle can never keep part of it: the file holds all of the
    /// action or none of it. Reads inside see the new values at once; the commit happens
    /// when the outermost scope ends, before the action returns to the frame loop. A null
    /// store is allowed (a world without one).
    class Transaction {
      public:
        explicit Transaction(Prefs* prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        Prefs* prefs_;
    };

    /// True when the store has a file behind it; false in memory-only mode.
    bool persistent() const { return store_ != nullptr; }
    /// The database file, or "" in memory-only mode.
    const std::string& path() const { return path_; }
    /// Called after each commit has reached the file (the browser copies the profile to
    /// its own storage then). Null by default.
    void setOnCommitted(std::function<void()> listener) { onCommitted_ = std::move(listener); }
    /// True when another running game holds the profile folder; this store then keeps
    /// nothing, and the game should say so and stop.
    bool profileInUse() const { return inUse_; }

  private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    Prefs() = default;
    const PrefValue* find(std::string_view key) const;
    void set(std::string_view key, PrefValue value);
    bool flushUnsaved();
    void commitGroup();
    void noteWriteFailed(const std::string& error);
    void noteWriteWorked();

    std::unordered_map<std::string, PrefValue, KeyHash, std::equal_to<>> values_;
    std::unique_ptr<SqliteStore> store_;
    std::string path_;
    Log* log_ = nullptr;
    // Keys whose value in memory has not reached the file because a write failed; retried
    // before the next write so that the file catches up once the disk works again.
    KeySet unsaved_;
    bool unsavedErase_ = false; // a deleteAll() that did not reach the file
    bool failing_ = false;      // logs a failure once per run of failures, not every frame
    int lockFd_ = -1;           // the profile's lock, held while the store is open
    bool inUse_ = false;
    int groupDepth_ = 0; // open Transaction scopes
    KeySet grouped_;     // keys written inside the open scopes, committed together
    std::function<void()> onCommitted_;
};

} // namespace engine
