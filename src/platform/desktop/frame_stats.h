// Frame-time figures of a desktop run.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FrameStats {
  public:
    void add(double seconds) { samples_.push_back(seconds); }
    std::size_t count() const { return samples_.size(); }
    /// Milliseconds; 0 with no samples.
    double medianMs() const { return percentileMs(50); }
    double percentileMs(double percent) const;
    /// "frames 600, median 4.10 ms, p95 5.02 ms, 243.9 fps at the median"
    std::string summary() const;

  private:
    std::vector<double> samples_;
};

} // namespace engine
