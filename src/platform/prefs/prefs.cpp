/*
 * Keeps the values in a hash map that answers the getters, and mirrors changes into an SQLite
 * file. open() takes the folder lock, checks the log, opens the store and fills the map; when a
 * step fails it returns an object without store_, which works from memory alone. The setters go
 * through set(), which writes at once or, inside a Transaction, collects keys that commitGroup()
 * writes together when the outermost scope ends. Keys whose write failed wait in unsaved_, and a
 * failed deleteAll() in unsavedErase_, until a later write carries them along.
 */
#include "platform/prefs/prefs.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/core/log.h"
#include "platform/prefs/set_aside.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/prefs/wal_check.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SqliteStore::OpenStatus;

constexpr const char* kFileName = "prefs.sqlite3";
constexpr const char* kLockName = "prefs.lock";

// The rows of a store that cannot be opened where it is (a read-only profile folder, where
// SQLite cannot make its WAL companions): read from a copy in a private folder, so the
// player still sees the progress the file holds.
bool readRowsFromCopy(const std::string& path, std::vector<std::pair<std::string, PrefValue>>& rows,
                      int& skipped) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    char tmpl[] = "/tmp/haulroad-prefs-copy-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (dir == nullptr) return false;
    const fs::path copy = fs::path(dir) / kFileName;
    // The log is copied under the matching name because SQLite looks for it beside the database;
    // without it, commits not yet checkpointed into the main file would be missing.
    bool ok = fs::copy_file(path, copy, ec);
    if (ok && fs::is_regular_file(path + "-wal", ec))
        ok = fs::copy_file(path + "-wal", copy.string() + "-wal", ec);
    if (ok) {
        SqliteStore::OpenResult opened = SqliteStore::open(copy.string());
        ok = opened.status == Status::Opened;
        if (ok) {
            // Only the rows leave this block. The store closes at its end, before the folder under
            // it is removed.
            rows = std::move(opened.rows);
            skipped = opened.skippedRows;
        }
    }
    fs::remove_all(dir, ec);
    return ok;
}

} // namespace

std::unique_ptr<Prefs> Prefs::inMemory() {
    return std::unique_ptr<Prefs>(new Prefs);
}

std::unique_ptr<Prefs> Prefs::open(const std::string& profileDir, Log* log) {
    std::unique_ptr<Prefs> prefs(new Prefs);
    prefs->log_ = log;
    // Moves prefs out, so each call must be the returned value. Rows already loaded and a lock
    // already taken stay with the object, so the profile remains locked in memory-only mode too.
    auto memoryOnly = [&](const std::string& why) {
        if (log != nullptr)
            log->error("prefs: " + why + "; progress will not be saved this session");
        return std::move(prefs);
    };
    if (profileDir.empty()) return memoryOnly("no profile folder is known");

    std::error_code ec;
    fs::create_directories(profileDir, ec);
    if (ec)
        return memoryOnly("cannot create the profile folder " + profileDir + " (" + ec.message() +
                          ")");
    const std::string path = (fs::path(profileDir) / kFileName).string();

    // One game at a time on a profile: a second one would write over the first one's
    // progress with its own older values.
    const std::string lockPath = (fs::path(profileDir) / kLockName).string();
    // A lock file that cannot be opened, as in a read-only folder, does not stop the load: lockFd_
    // stays -1 and the rows are still read. O_CLOEXEC matters because a started program would
    // otherwise inherit the descriptor and keep the lock after the game ends.
    prefs->lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (prefs->lockFd_ >= 0 && ::flock(prefs->lockFd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno.
        const int err = errno;
        ::close(prefs->lockFd_);
        prefs->lockFd_ = -1;
        if (err == EWOULDBLOCK) {
            prefs->inUse_ = true;
            return memoryOnly("the profile folder " + profileDir +
                              " is in use by another running game");
        }
    }

    // SQLite would drop the changes after a damaged frame of the log without a word.
    if (const std::string damage = walDamage(path + "-wal"); !damage.empty()) {
        std::string error;
        // Copied before the store opens, because opening makes SQLite recover the log and may
        // change it.
        const std::string copy = keepDamagedCopy(path, error);
        if (log != nullptr)
            log->error("prefs: " + path + "-wal is damaged: " + damage + "; " +
                       (copy.empty() ? "could not keep a copy (" + error + ")"
                                     : "kept a copy as " + copy) +
                       " and went on with the changes before it");
    }
    SqliteStore::OpenResult opened = SqliteStore::open(path);
    if (opened.status == Status::Damaged) {
        std::string error;
        const std::string aside = setAsideDamaged(path, error);
        if (aside.empty())
            return memoryOnly(path + " is damaged (" + opened.reason +
                              ") and could not be moved aside (" + error + ")");
        if (log != nullptr)
            log->error("prefs: " + path + " was damaged (" + opened.reason + "); kept it as " +
                       aside + " and started from defaults");
        // The old name is free now, so this creates an empty database.
        opened = SqliteStore::open(path);
    }
    // A store that failed late, when the file turned out unwritable, may already have delivered
    // rows, and those are used. The copy is tried only when there are none. The status stays
    // Unavailable either way, so the session ends up memory-only below.
    if (opened.status == Status::Unavailable && opened.rows.empty()) {
        int skipped = 0;
        if (readRowsFromCopy(path, opened.rows, skipped)) opened.skippedRows = skipped;
    }
    if (!opened.damagedKeys.empty()) {
        // Kept as found, for a look later; the entries then leave the live file so they are
        // not reported again, and read as their defaults.
        std::string error;
        const std::string copy = keepDamagedCopy(path, error);
        std::string names;
        for (const auto& key : opened.damagedKeys) {
            if (!names.empty()) names += ", ";
            names += "'" + key + "'";
            // An entry is erased only when a copy holds it and the store opened for writing;
            // otherwise it stays in the file.
            if (opened.store && !copy.empty()) opened.store->erase(key, error);
        }
        if (log != nullptr)
            log->error("prefs: " + path + " holds " + std::to_string(opened.damagedKeys.size()) +
                       " damaged entries (" + names + "); " +
                       (copy.empty() ? "could not keep a copy (" + error + ")"
                                     : "kept a copy as " + copy) +
                       "; they start from their defaults");
    }
    if (opened.skippedRows > 0 && log != nullptr)
        log->warning("prefs: ignored " + std::to_string(opened.skippedRows) +
                     " unreadable entries in " + path);
    prefs->values_.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows)
        prefs->values_.insert_or_assign(std::move(key), std::move(value));
    if (opened.status != Status::Opened) {
        // The loop above moved the strings out but left the vector's size alone, so empty() still
        // tells whether any row was read.
        const std::string what = opened.rows.empty() ? "cannot open " : "can read but not write ";
        return memoryOnly(what + path + " (" + opened.reason + ")");
    }
    // Set only on full success: a non-null store_ is what marks the object as persistent, and
    // path_ is filled together with it.
    prefs->store_ = std::move(opened.store);
    prefs->path_ = path;
    return prefs;
}

// Members are destroyed after this body, so without the explicit reset the lock would be released
// while the database is still open.
Prefs::~Prefs() {
    // The store closes first (its destructor checkpoints the file), then the profile is free.
    store_.reset();
    if (lockFd_ >= 0) ::close(lockFd_);
}

const PrefValue* Prefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Kinds are not converted: after setFloat("x", 3.0f), getInt("x", 7) returns 7.
std::int32_t Prefs::getInt(std::string_view key, std::int32_t def) const {
    const PrefValue* v = find(key);
    const auto* i = v != nullptr ? std::get_if<std::int32_t>(v) : nullptr;
    return i != nullptr ? *i : def;
}

float Prefs::getFloat(std::string_view key, float def) const {
    const PrefValue* v = find(key);
    const auto* f = v != nullptr ? std::get_if<float>(v) : nullptr;
    return f != nullptr ? *f : def;
}

std::string Prefs::getString(std::string_view key, const std::string& def) const {
    const PrefValue* v = find(key);
    const auto* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
    return s != nullptr ? *s : def;
}

bool Prefs::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

std::vector<std::pair<std::string, PrefValue>> Prefs::entries() const {
    // Copied and sorted because the hash map's own order is unspecified.
    std::vector<std::pair<std::string, PrefValue>> out(values_.begin(), values_.end());
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

void Prefs::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    set(key, value);
}
void Prefs::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

Prefs::Transaction::Transaction(Prefs* prefs) : prefs_(prefs) {
    if (prefs_) ++prefs_->groupDepth_;
}

Prefs::Transaction::~Transaction() {
    // Nested scopes only count: the depth goes 0, 1, 2, 1, 0 and the commit happens at the last
    // step.
    if (prefs_ && --prefs_->groupDepth_ == 0) prefs_->commitGroup();
}

void Prefs::commitGroup() {
    if (grouped_.empty()) return;
    KeySet keys = std::move(grouped_);
    // A moved-from set has unspecified contents, so it is emptied explicitly.
    grouped_.clear();
    if (store_ == nullptr) return;
    // Keys left over from an earlier failed write go in the same commit; the file then
    // catches up in one step too.
    for (const auto& k : unsaved_)
        keys.insert(k);
    // These keys now live in the local set, and both failure paths below put the whole set back:
    // with a waiting and b, c grouped, a failure leaves a, b and c waiting.
    unsaved_.clear();
    // The pending erase must go before the writes, or it would remove the values just saved.
    if (unsavedErase_) {
        std::string error;
        if (!store_->eraseAll(error)) {
            unsaved_ = std::move(keys);
            noteWriteFailed(error);
            return;
        }
        unsavedErase_ = false;
    }
    // Holds views into keys and pointers into values_, so neither may change until writeAll()
    // returns.
    std::vector<std::pair<std::string_view, const PrefValue*>> entries;
    entries.reserve(keys.size());
    for (const auto& k : keys)
        entries.emplace_back(k, &values_.find(k)->second);
    std::string error;
    if (store_->writeAll(entries, error)) {
        noteWriteWorked();
        return;
    }
    unsaved_ = std::move(keys);
    noteWriteFailed(error);
}

void Prefs::set(std::string_view key, PrefValue value) {
    if (groupDepth_ > 0) {
        // A value equal to the one in memory is not noted: the file has it already, or its key is
        // waiting in unsaved_. A key already grouped stays grouped, so changing 5 to 7 and back to
        // 5 still writes 5.
        auto it = values_.find(key);
        if (it == values_.end())
            it = values_.emplace(std::string(key), std::move(value)).first;
        else if (samePrefValue(it->second, value) && !grouped_.count(key))
            return;
        else
            it->second = std::move(value);
        grouped_.insert(it->first);
        return;
    }
    // While the file is behind, even an unchanged value goes on to the write: setting 5 again
    // after 5 failed to save retries it.
    const bool fileBehind = !unsaved_.empty() || unsavedErase_;
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        // The game rewrites unchanged values (first-run flags, balances written back); the file
        // already holds them, so there is nothing to commit.
        if (!fileBehind && samePrefValue(it->second, value)) return;
        it->second = std::move(value);
    }
    if (store_ == nullptr) return;

    if (fileBehind) {
        // Joins the waiting keys so that old and new changes reach the file in one commit.
        unsaved_.insert(it->first);
        flushUnsaved();
        return;
    }
    std::string error;
    if (store_->write(it->first, it->second, error)) {
        noteWriteWorked();
        return;
    }
    unsaved_.insert(it->first);
    noteWriteFailed(error);
}

// Needs a non-null store_, which both callers check. On failure unsaved_ is left as it was, ready
// for the next try.
bool Prefs::flushUnsaved() {
    std::string error;
    if (unsavedErase_) {
        if (!store_->eraseAll(error)) {
            noteWriteFailed(error);
            return false;
        }
        // Cleared before the writes, so if those fail the next try repeats only them and not the
        // erase.
        unsavedErase_ = false;
    }
    // One commit: the keys may belong to one player action that failed to save.
    // Always present: keys leave memory only through deleteAll(), which empties this set.
    std::vector<std::pair<std::string_view, const PrefValue*>> entries;
    entries.reserve(unsaved_.size());
    for (const auto& k : unsaved_)
        entries.emplace_back(k, &values_.find(k)->second);
    // With no keys waiting, as after deleteAll(), a finished erase alone counts as success.
    if (!entries.empty() && !store_->writeAll(entries, error)) {
        noteWriteFailed(error);
        return false;
    }
    unsaved_.clear();
    noteWriteWorked();
    return true;
}

void Prefs::deleteAll() {
    values_.clear();
    // Waiting keys must go together with the values, since the write paths look each one up in
    // values_ without checking for a miss.
    unsaved_.clear();
    grouped_.clear();
    if (store_ == nullptr) return;
    // Set before the attempt, so a failed erase is still pending at the next write.
    unsavedErase_ = true;
    flushUnsaved();
}

void Prefs::noteWriteFailed(const std::string& error) {
    if (failing_) return;
    failing_ = true;
    if (log_ != nullptr)
        log_->error("prefs: could not save to " + path_ + " (" + error +
                    "); changes stay in memory for this session and are saved again with the "
                    "next change that succeeds");
}

void Prefs::noteWriteWorked() {
    // Runs for each successful commit, not just the first after a failure, hence before the early
    // return.
    if (onCommitted_) onCommitted_();
    if (!failing_) return;
    failing_ = false;
    if (log_ != nullptr) log_->info("prefs: saving to " + path_ + " works again");
}

} // namespace engine
