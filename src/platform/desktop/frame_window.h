// The frame-time judge the quality code shares: it skips the frames right after a start
// or a change (scene loads and shader builds make them slow), then gives the median of
// each full window of frames, so one long frame (a hitch) decides nothing.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

class FrameWindow {
  public:
    static constexpr int kWindowFrames = 90;
    static constexpr int kSettleFrames = 45;

    /// The next kSettleFrames frames are skipped; a window begun stays.
    void settle() { settle_ = kSettleFrames; }
    /// Starts over: skips the next frames and drops the window begun.
    void restart() {
        settle();
        filled_ = 0;
    }
    /// One frame's time: the window's median once it is full, else nothing.
    std::optional<double> add(double seconds) {
        if (settle_ > 0) {
            --settle_;
            return std::nullopt;
        }
        window_[filled_++] = seconds;
        if (filled_ < kWindowFrames) return std::nullopt;
        filled_ = 0;
        auto middle = window_.begin() + kWindowFrames / 2;
        std::nth_element(window_.begin(), middle, window_.end());
        return *middle;
    }

  private:
    int settle_ = kSettleFrames;
    int filled_ = 0;
    std::array<double, kWindowFrames> window_{};
};

} // namespace engine
