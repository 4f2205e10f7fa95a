/*
 * Stores frame times in a ring and works out percentiles only when asked.
 */
#include "platform/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// At least one slot, since add() divides by keep_.
FrameStats::FrameStats(std::size_t keep) : keep_(std::max<std::size_t>(keep, 1)) {
    samples_.reserve(keep_);
}

// With keep_ 3, the fourth frame finds added_ at 3 and overwrites slot 0, the oldest.
void FrameStats::add(double seconds) {
    if (samples_.size() < keep_)
        samples_.push_back(seconds);
    else
        samples_[added_ % keep_] = seconds; // the oldest frame makes room
    ++added_;
}

double FrameStats::percentileMs(double percent) const {
    if (samples_.empty()) return 0;
    // A copy, because sorting the ring itself would lose which slot is oldest.
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // A fractional index: for 11 samples the 95th percentile is rank 9.5, halfway between
    // sorted[9] and sorted[10].
    const double rank = std::clamp(percent, 0.0, 100.0) / 100.0 * double(sorted.size() - 1);
    const auto lo = std::size_t(std::floor(rank));
    const auto hi = std::min(lo + 1, sorted.size() - 1);
    const double t = rank - double(lo);
    return (sorted[lo] * (1 - t) + sorted[hi] * t) * 1000.0;
}

std::string FrameStats::summary() const {
    const double median = medianMs();
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames %zu, median %.2f ms, p95 %.2f ms, %.1f fps at the median", count(),
                  median, percentileMs(95), median > 0 ? 1000.0 / median : 0.0);
    return line;
}

} // namespace engine
