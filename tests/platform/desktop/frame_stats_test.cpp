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

TEST(FrameStats, ALongRunKeepsTheLatestFramesInABoundedRing) {
    FrameStats s(4);
    for (int i = 0; i < 100; ++i) // a slow start, then steady 5 ms frames
        s.add((i < 96 ? 50.0 : 5.0) / 1000.0);
    EXPECT_EQ(s.count(), 100u) << "every frame is counted";
    EXPECT_DOUBLE_EQ(s.medianMs(), 5.0) << "figures come from the latest frames only";
    EXPECT_DOUBLE_EQ(s.percentileMs(100), 5.0);
}

} // namespace
} // namespace engine
