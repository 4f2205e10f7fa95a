// The headless game: the same frame loop with no window or sound, at a fixed frame step,
// as fast as the machine allows. A script (or a frame count) says how long it runs.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

class ScriptRunner;
class World;

struct HeadlessOptions {
    float frameStepSeconds = 1.0f / 60.0f;
    /// Frames to run when there is no script (after the script when both are given).
    long frames = 0;
    std::string scriptPath;
    /// Lets the game add script commands (the route bot) before the script runs.
    std::function<void(ScriptRunner&)> addCommands;
    /// Checked after every frame of a plain frame run: true ends the run early (quit).
    std::function<bool()> quitRequested;
    /// When set, runs each frame instead of the bare world (the desktop draws the frames
    /// of a script this way); see ScriptRunner::setFrameFunction.
    std::function<bool(float step)> frame;
    /// Prints the run's hash ("run hash: ...") when the run ends, to compare two runs.
    bool printHash = false;
};

/// Runs the world headless. Returns the process exit code: 0 when the script ran to its
/// end (or the frames ran), 1 when a script command failed, 2 when the script could not
/// be read.
int runHeadless(World& world, const HeadlessOptions& options, std::ostream& out, std::ostream& err);

} // namespace engine
