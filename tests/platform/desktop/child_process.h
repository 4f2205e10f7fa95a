// Runs the desktop demo program as a child process with a chosen environment, under
// Xvfb when it is installed, and collects what it printed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

struct ChildResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

/// Runs `argv` with the current environment changed by `env` (an empty value removes
/// the variable); waits at most `timeoutSeconds`.
ChildResult runChild(const std::vector<std::string>& argv,
                     const std::map<std::string, std::string>& env, int timeoutSeconds = 120);

/// How a window can be opened here: "xvfb" (xvfb-run on the PATH), "offscreen" (SDL's
/// driver, no mouse), or nullopt when neither works; `why` then says what was tried.
std::optional<std::string> windowMode(std::string& why);

/// Runs the demo program with `args` in a window (Xvfb or offscreen, see windowMode).
ChildResult runDemo(const std::string& mode, const std::vector<std::string>& args);

} // namespace desktop_test
