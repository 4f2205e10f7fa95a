// Runs a headless script against a world, a frame at a time at a fixed step.
//
//   frames N                      run N frames
//   wait SECONDS                  run frames until that much unscaled time has passed
//   until PATH active [TIMEOUT_S] run frames until the object is active (default 30 s)
//   click PATH                    press a button as a player would
//   call PATH TYPE OPERATION [ARG]  call a bindable operation of a component
//   key NAME down|up              a key event ("escape" is the back key)
//   input AXIS VALUE              hold an axis value (throttle, brake, steer, handbrake, boost)
//   expect active PATH true|false
//   expect text PATH "TEXT"
//   expect pref int|float|string KEY VALUE
//   expect scene NAME
//   expect timescale VALUE
//   expect log "LINE"             a log line written since the last `expect log`
//   dump PATH                     print the object's subtree as JSON
//   hash                          print the state's hash and the run's hash so far
//
// Paths are described in object_path.h. `until` and `wait` count game frames, not wall
// time. The game adds its own commands (the route bot) with addCommand.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace engine {

class GameObject;
class World;

class ScriptRunner {
  public:
    /// A command returns "" on success or "expected ..., got ..." on failure.
    using Command = std::function<std::string(ScriptRunner&, const std::vector<std::string>& args)>;

    ScriptRunner(World& world, float frameStepSeconds, std::ostream& out);
    /// The longest `wait` or timeout a script may ask for, in game seconds.
    static constexpr float kMostSeconds = 3600;

    void addCommand(const std::string& name, Command command);
    /// Runs every line; on the first failure prints "script:LINE: ..." to `err` and
    /// returns 1. Returns 0 when the script ran to its end.
    int run(const std::vector<ScriptLine>& lines, std::ostream& err);
    /// Runs one line; "" or the failure text (without the "script:LINE: " prefix).
    std::string runLine(const ScriptLine& line);

    World& world() { return world_; }
    float frameStep() const { return step_; }
    /// Who runs a frame of `step` seconds: by default the world alone; the desktop also
    /// draws it. Returning false means the window is gone: the rest of the frames run
    /// without it and the script stops at its next line.
    using FrameFunction = std::function<bool(float step)>;
    void setFrameFunction(FrameFunction frame) { frame_ = std::move(frame); }
    /// `draw off` runs frames with the world alone, skipping the frame function (a window
    /// fast-forwards to the moment it should show); `draw on` hands frames back to it.
    bool drawing() const { return drawing_; }
    bool stopped() const { return stopped_; }
    void runFrame();
    /// Runs frames until `done` holds (checked before each frame) or `timeoutSeconds` of
    /// frames have run. True when `done` held.
    bool runFramesUntil(const std::function<bool()>& done, float timeoutSeconds);
    /// Resolves a path; null with `error` set.
    GameObject* object(const std::string& path, std::string& error);

    /// The run's fingerprint: the state hash (state_hash.h) after each second of game
    /// time, folded together; equal for two runs of the same seed, scene and script.
    std::uint64_t runHash() const { return runHash_; }
    int runHashSamples() const { return hashSamples_; }

  private:
    void addBuiltins();

    World& world_;
    float step_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    FrameFunction frame_;
    bool drawing_ = true;
    bool stopped_ = false;
    std::size_t logMark_ = 0;
    std::uint64_t runHash_ = 0;
    int hashSamples_ = 0;
    double nextHashAt_ = 1;
};

} // namespace engine
