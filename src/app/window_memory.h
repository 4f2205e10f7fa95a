// The window's size and full-screen state from the last desktop run, kept in the profile
// folder so the game opens as the player left it. A missing or damaged file is simply
// the first run: the defaults apply.
#pragma once

#include <string>

namespace app {

struct WindowMemory {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

/// The remembered state in `profileDir`, or the defaults when there is none (or it is
/// unreadable or out of range).
WindowMemory readWindowMemory(const std::string& profileDir);
/// Remembers `state`; false with `error` when the file cannot be written.
bool writeWindowMemory(const std::string& profileDir, const WindowMemory& state,
                       std::string& error);

} // namespace app
