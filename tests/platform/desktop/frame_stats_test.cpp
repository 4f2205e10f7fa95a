#include "platform/desktop/frame_stats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameStats, MedianAndPercentilesOfFrameTimes) {
    FrameStats s;
    EXPECT_EQ(s.medianMs(), 0) << "no frames, no figure";
    // Out of order, with one long stall that must not move the median.
    for (double ms : {10.0, 30.0, 20.0, 500.0, 40.0})
        s.add(ms / 1000.0);
    EXPECT_DOUBLE_EQ(s.medianMs(), 30.0);
    EXPECT_DOUBLE_EQ(s.percentileMs(0), 10.0);
    EXPECT_DOUBLE_EQ(s.percentileMs(100), 500.0);
    EXPECT_DOUBLE_EQ(s.percentileMs(25), 20.0);
    EXPECT_NE(s.summary().find("median 30.00 ms"), std::string::npos) << s.summary();
}

TEST(FrameStats, EvenCountsInterpolate) {
    FrameStats s;
    for (double ms : {4.0, 2.0})
        s.add(ms / 1000.0);
    EXPECT_DOUBLE_EQ(s.medianMs(), 3.0);
}

} // namespace
} // namespace engine
