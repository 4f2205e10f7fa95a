// Frame-time figures of a desktop run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// Keeps the times of the latest frames (ten minutes at 60 fps by default) in a ring that is
/// sized once, so a long session neither grows memory nor allocates while it plays.
class FrameStats {
  public:
    explicit FrameStats(std::size_t keep = 60 * 60 * 10);
    void add(double seconds);
    /// Every frame added, also those that have left the ring.
    std::size_t count() const { return added_; }
    /// Milliseconds over the kept frames; 0 with no samples.
    double medianMs() const { return percentileMs(50); }
    double percentileMs(double percent) const;
    /// "frames 600, median 4.10 ms, p95 5.02 ms, 243.9 fps at the median"
    std::string summary() const;

  private:
    std::vector<double> samples_;
    std::size_t keep_;
    std::size_t added_ = 0;
};

} // namespace engine
