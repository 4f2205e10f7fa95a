// Keeps the picture smooth on a slow machine: when frames at the chosen quality level
// take longer than the budget, the desktop draws one level lower for the rest of the
// run. The stored setting is left as it is, and the governor never steps below the middle
// level by itself: the cheapest look is the player's choice, or the first start's
// measured pick (start_quality.h), which runs instead of the governor until it is done.
#pragma once

#include "platform/desktop/frame_window.h"

namespace engine {

class QualityGovernor {
  public:
    /// `budgetSeconds`: the frame time a steady picture needs (the median of a window of
    /// `windowFrames` frames is compared with it); `levels`: how many levels there are,
    /// best first.
    explicit QualityGovernor(int levels = 3, double budgetSeconds = 1.0 / 40.0);

    /// The level to draw for the chosen one, after what the frames so far have shown.
    int drawnLevel(int chosenLevel) const;
    /// Feeds one frame's time at `chosenLevel`. The first frames after a start or a change
    /// are skipped: scene loads and shader builds make them slow.
    void addFrame(double seconds, int chosenLevel);
    int stepsDown() const { return stepsDown_; }

    static constexpr int kWindowFrames = FrameWindow::kWindowFrames;
    static constexpr int kSettleFrames = FrameWindow::kSettleFrames;

  private:
    int levels_;
    double budget_;
    int stepsDown_ = 0;
    int lastChosen_ = -1;
    FrameWindow frames_;
};

} // namespace engine
