#include "platform/prefs/set_aside.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The companions must move with the file: a -wal left behind would be replayed into the
// fresh database created under the old name.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool taken(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

} // namespace

static std::string freeName(const std::string& path) {
    const std::string base = path + ".damaged-" + utcStamp();
    std::string target = base;
    for (int n = 2; taken(target); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::string keepDamagedCopy(const std::string& path, std::string& error) {
    const std::string target = freeName(path);
    std::error_code ec;
    for (const char* suffix : {"", "-wal"}) {
        const std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::copy_file(from, target + suffix, ec);
        if (ec) {
            error = from + ": " + ec.message();
            return {};
        }
    }
    return target;
}

std::string setAsideDamaged(const std::string& path, std::string& error) {
    const std::string target = freeName(path);

    // Companions first: if one cannot move, the main file stays where it is, so a fresh
    // database is never created beside a stale companion.
    std::error_code ec;
    for (const char* suffix : kCompanions) {
        const std::string companion = path + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            error = companion + ": " + ec.message();
            return {};
        }
    }
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    return target;
}

} // namespace engine
