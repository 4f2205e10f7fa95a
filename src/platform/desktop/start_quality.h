// A machine's first start picks its own quality level: with nothing stored under the
// quality key yet, the game starts on the best level, measures the frames once a level is
// being driven, steps down while they fall short of 30 a second, and stores the level that
// holds them, so every later start begins there. A stored level (the player's choice, or
// what an earlier start measured) is never measured again nor replaced, and a choice the
// player makes while the measuring runs ends it at once.
#pragma once

#include <string>

#include "platform/desktop/frame_window.h"

namespace engine {

class World;

class StartQuality {
  public:
    /// Measures only when the world's preference store holds nothing under `key`.
    StartQuality(World& world, std::string key);

    bool measuring() const { return measuring_; }
    /// One frame's real time; `inPlay` while a level is being driven (menus, loading
    /// and pauses say little about the level's own cost and are not counted).
    void addFrame(double seconds, bool inPlay);

    static constexpr double kBudgetSeconds = 1.0 / 30;
    static constexpr int kWindowFrames = FrameWindow::kWindowFrames;
    /// Frames skipped on entering play and after each step: the scene's first frames
    /// build shaders and upload meshes.
    static constexpr int kSettleFrames = FrameWindow::kSettleFrames;

  private:
    void stepDownOrSettle(double medianSeconds);
    void finish(int level);

    World& world_;
    std::string key_;
    bool measuring_ = false;
    int level_ = 0;
    bool wasInPlay_ = false;
    FrameWindow frames_;
};

} // namespace engine
