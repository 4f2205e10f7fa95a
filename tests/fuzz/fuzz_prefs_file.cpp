// The preference store's file as a damaged disk or a hostile player could leave it: the
// input is the database file, optionally followed by a WAL after the marker "\nWAL\n".
// Opening never crashes or hangs; a store that opens can be written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace {
void writeFile(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    // In memory where there is a tmpfs: each input is a fresh store, and a disk's syncs
    // would make each one slow.
    static const std::string dir =
        ((fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
         ("haulroad-fuzz-prefs-" + std::to_string(getpid())))
            .string();
    static const bool cleanUpAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        });
        return true;
    }();
    (void)cleanUpAtExit;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string_view all(bytes, size);
    const std::size_t marker = all.find("\nWAL\n");
    const std::size_t dbSize = marker == std::string_view::npos ? size : marker;
    writeFile(dir + "/prefs.sqlite3", bytes, dbSize);
    if (marker != std::string_view::npos)
        writeFile(dir + "/prefs.sqlite3-wal", bytes + marker + 5, size - marker - 5);
    engine::Log log;
    {
        auto prefs = engine::Prefs::open(dir, &log);
        for (const auto& [key, value] : prefs->entries())
            (void)prefs->hasKey(key);
        {
            engine::Prefs::Transaction together(prefs.get());
            prefs->setInt("PLAYER_CASH", prefs->getInt("PLAYER_CASH") + 1);
            prefs->setString("fuzz", "x");
        }
        if (prefs->getString("fuzz") != "x") __builtin_trap();
    }
    return 0;
}
