// Driving figures of the four trucks on a flat test track, first-run and fully upgraded:
// each must lie in the band a heavy truck in a phone game should feel like.
#include <gtest/gtest.h>

#include <cstdio>

#include "driving_track.h"

using namespace testing_support;

TEST(DrivingFigures, Table) {
    std::printf("truck tuning 0-50s coast10 brake50m roll/g(at g) top\n");
    for (int t = 0; t < 4; ++t)
        for (float tuning : {kFirstRunTuning, kFullTuning}) {
            const DrivingFigures f = measureFigures(t, tuning);
            std::printf("%d %.1f %.1f %.1f %.1f %.1f(%.2f) %.1f\n", t, tuning, f.zeroTo50,
                        f.coastLoss10, f.brake50, f.rollPerG, f.lateralG, f.topSpeed);
        }
}
