// The one game clock. The frame step is scaled before it feeds the fixed-step
// accumulator, so time scale 0 gives no physics steps and freezes scaled waits.
#pragma once

#include <cstdint>

namespace engine {

class GameTime {
  public:
    static constexpr float kFixedStep = 0.02f;
    /// A long frame (a stall, a breakpoint) catches up at most this much scaled time.
    static constexpr float kMaxFrameStep = 1.0f / 3.0f;

    float timeScale() const { return timeScale_; }
    /// Negative scales are taken as 0.
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    /// Scaled seconds of the current frame (0 while paused).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedStep; }
    /// Scaled seconds since the world began.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    /// True while physics-step calls run.
    bool inFixedStep() const { return inFixedStep_; }

    /// Starts a frame of `unscaledSeconds` and returns how many physics steps are due.
    int beginFrame(float unscaledSeconds);

    /// While suspended (a full-screen ad covers the game, as when a phone hands the
    /// screen to another activity) game time stands still whatever the time scale says;
    /// frames and unscaled time go on, and the time scale is left untouched, so the game
    /// goes on exactly where it was once the suspension ends.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool suspended() const { return suspended_; }

  private:
    friend class World;
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool suspended_ = false;
};

} // namespace engine
