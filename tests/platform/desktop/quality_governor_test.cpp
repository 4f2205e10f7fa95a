// The desktop steps the drawn quality down when the machine cannot keep up, and only as
// far as the middle level.
#include <gtest/gtest.h>

#include "platform/desktop/quality_governor.h"

namespace {

using engine::QualityGovernor;

// Taken from the class, so the frame counts in these tests follow when its settings are tuned.
constexpr int kSettle = QualityGovernor::kSettleFrames;
constexpr int kWindow = QualityGovernor::kWindowFrames;

// The choice goes in with every frame, which is how the governor learns of a new one.
void feed(QualityGovernor& g, int frames, double seconds, int chosen) {
    for (int i = 0; i < frames; ++i)
        g.addFrame(seconds, chosen);
}

TEST(QualityGovernor, SteadyFramesKeepTheChosenLevel) {
    QualityGovernor g(3, 1.0 / 40);
    feed(g, kSettle + 5 * kWindow, 1.0 / 60, 0);
    EXPECT_EQ(g.drawnLevel(0), 0);
}

TEST(QualityGovernor, SlowFramesStepTheBestLevelDownToTheMiddleAndNoFurther) {
    QualityGovernor g(3, 1.0 / 40);
    feed(g, kSettle + kWindow - 1, 1.0 / 20, 0);
    EXPECT_EQ(g.drawnLevel(0), 0) << "not before a whole window was measured";
    g.addFrame(1.0 / 20, 0);
    EXPECT_EQ(g.drawnLevel(0), 1);
    feed(g, 10 * (kSettle + kWindow), 1.0 / 10, 0);
    EXPECT_EQ(g.drawnLevel(0), 1) << "the cheapest look is the player's choice";
}

TEST(QualityGovernor, LoadHitchesAndAFewSlowFramesDoNotCount) {
    QualityGovernor g(3, 1.0 / 40);
    feed(g, kSettle, 0.5, 0); // the scene loading
    // The mean here is (0.1 + 3/60) / 4 = 0.0375 s, over the 1/40 s limit, so a governor judging
    // by the mean would step down and fail.
    for (int i = 0; i < 3 * kWindow; ++i)
        g.addFrame(i % 4 == 0 ? 0.1 : 1.0 / 60, 0); // one frame in four is a stall
    EXPECT_EQ(g.drawnLevel(0), 0);
}

TEST(QualityGovernor, ALowerChoiceIsDrawnAsChosenAndANewChoiceIsMeasuredAfresh) {
    QualityGovernor g(3, 1.0 / 40);
    feed(g, 5 * (kSettle + kWindow), 1.0 / 10, 2);
    EXPECT_EQ(g.drawnLevel(2), 2);
    feed(g, 5 * (kSettle + kWindow), 1.0 / 10, 1);
    EXPECT_EQ(g.drawnLevel(1), 1);
    // One settle and one window are enough for the step, though the same governor has already run
    // under choices 2 and 1.
    feed(g, kSettle + kWindow, 1.0 / 10, 0);
    EXPECT_EQ(g.drawnLevel(0), 1);
    // A single frame on another choice drops the earlier step down, even though the choice then
    // returns to 0.
    g.addFrame(1.0 / 60, 2);
    g.addFrame(1.0 / 60, 0);
    EXPECT_EQ(g.drawnLevel(0), 0) << "the player picked again: start from the choice";
}

} // namespace
