#include "app/window_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/core/option_parser.h"

namespace app {

namespace {
constexpr const char* kFileName = "window.txt";
// The same bounds as --size: a remembered size must be one the command line would take.
constexpr long kLeast = 320, kMost = 16384;

std::string fileIn(const std::string& dir) {
    return dir + "/" + kFileName;
}
} // namespace

WindowMemory readWindowMemory(const std::string& profileDir) {
    WindowMemory out;
    std::ifstream in(fileIn(profileDir));
    std::string w, h, mode, rest;
    if (!(in >> w >> h >> mode) || (in >> rest)) return out;
    long width = 0, height = 0;
    if (!engine::parseWholeNumber(w, width) || !engine::parseWholeNumber(h, height)) return out;
    if (width < kLeast || height < kLeast || width > kMost || height > kMost) return out;
    if (mode != "windowed" && mode != "fullscreen") return out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.fullscreen = mode == "fullscreen";
    return out;
}

bool writeWindowMemory(const std::string& profileDir, const WindowMemory& state,
                       std::string& error) {
    // Written whole to a side file and renamed, so a crash leaves the old state or the new.
    const std::string path = fileIn(profileDir), part = path + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << state.width << ' ' << state.height << ' '
            << (state.fullscreen ? "fullscreen" : "windowed") << '\n';
        if (!out.flush()) {
            error = "cannot write " + part;
            return false;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(part.c_str());
        return false;
    }
    return true;
}

} // namespace app
