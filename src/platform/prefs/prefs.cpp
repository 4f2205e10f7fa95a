#include "platform/prefs/prefs.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/set_aside.h"
#include "platform/prefs/sqlite_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = SqliteStore::OpenStatus;

constexpr const char* kFileName = "prefs.sqlite3";

} // namespace

std::unique_ptr<Prefs> Prefs::inMemory() {
    return std::unique_ptr<Prefs>(new Prefs);
}

std::unique_ptr<Prefs> Prefs::open(const std::string& profileDir, Log* log) {
    std::unique_ptr<Prefs> prefs(new Prefs);
    prefs->log_ = log;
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
        opened = SqliteStore::open(path);
    }
    if (opened.skippedRows > 0 && log != nullptr)
        log->warning("prefs: ignored " + std::to_string(opened.skippedRows) +
                     " unreadable entries in " + path);
    prefs->values_.reserve(opened.rows.size());
    for (auto& [key, value] : opened.rows)
        prefs->values_.insert_or_assign(std::move(key), std::move(value));
    if (opened.status != Status::Opened) {
        const std::string what = opened.rows.empty() ? "cannot open " : "can read but not write ";
        return memoryOnly(what + path + " (" + opened.reason + ")");
    }
    prefs->store_ = std::move(opened.store);
    prefs->path_ = path;
    return prefs;
}

Prefs::~Prefs() = default;

const PrefValue* Prefs::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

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

void Prefs::setInt(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    set(key, value);
}
void Prefs::setString(std::string_view key, std::string value) {
    set(key, std::move(value));
}

void Prefs::set(std::string_view key, PrefValue value) {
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

bool Prefs::flushUnsaved() {
    std::string error;
    if (unsavedErase_) {
        if (!store_->eraseAll(error)) {
            noteWriteFailed(error);
            return false;
        }
        unsavedErase_ = false;
    }
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        // Always present: keys leave memory only through deleteAll(), which empties this set.
        const PrefValue& value = values_.find(*it)->second;
        if (!store_->write(*it, value, error)) {
            noteWriteFailed(error);
            return false;
        }
        it = unsaved_.erase(it);
    }
    noteWriteWorked();
    return true;
}

void Prefs::deleteAll() {
    values_.clear();
    unsaved_.clear();
    if (store_ == nullptr) return;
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
    if (!failing_) return;
    failing_ = false;
    if (log_ != nullptr) log_->info("prefs: saving to " + path_ + " works again");
}

} // namespace engine
