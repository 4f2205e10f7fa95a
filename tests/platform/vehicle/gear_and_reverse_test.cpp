// Reverse only from a stop with the brake held, and a gear readout that says so.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "platform/vehicle/dashboard.h"
#include "truck_fixture.h"

namespace haulroad_test {
namespace {

TEST(Reverse, EngagesOnlyFromAStopWithTheBrakeHeld) {
    struct Case {
        const char* what;
        float startKmh;     // driven up to this before braking (0: from a stop)
        // With 0 the brake is released as soon as the truck has slowed to the 0.3 m/s limit used
        // below.
        float brakeSeconds; // how long the brake is held after the stop
        bool reverses;
    };
    const Case cases[] = {
        {"a tap of the brake at a stop", 0, 0.2f, false},
        {"the brake held at a stop", 0, 1.0f, true},
        {"braking from speed, let go as it stops", 30, 0.0f, false},
        {"braking from speed and held on", 30, 1.0f, true},
    };
    for (const Case& c : cases) {
        // A new world for each case, so gear, speed and brake time do not carry over from the one
        // before.
        TruckWorld t;
        t.settle();
        if (c.startKmh > 0) {
            t.setAxes(1);
            // At most 1500 steps of 0.02 s, or 30 s, so a truck that cannot reach the speed fails
            // the test instead of hanging it.
            for (int i = 0; i < 1500 && t.vehicle->speedKmh() < c.startKmh; ++i)
                t.run(0.02f);
            t.setAxes(0, 1);
            float fastestBack = 0;
            // Ends just before standstill. Whether reverse follows is then decided by how long the
            // brake is held below.
            for (int i = 0; i < 1500 && t.vehicle->forwardSpeed() > 0.3f; ++i) {
                t.run(0.02f);
                EXPECT_FALSE(t.vehicle->isReversing()) << c.what << ": no reverse while rolling";
                fastestBack = std::min(fastestBack, t.vehicle->forwardSpeed());
            }
            EXPECT_GE(fastestBack, -0.3f) << c.what;
        }
        t.setAxes(0, 1);
        t.run(c.brakeSeconds);
        // In reverse the brake axis is what drives the truck backwards, so the reversing cases
        // keep it pressed and the others let go.
        t.setAxes(0, c.reverses ? 1.0f : 0.0f);
        t.run(1.5f);
        EXPECT_EQ(t.vehicle->isReversing(), c.reverses) << c.what;
        EXPECT_EQ(t.vehicle->gearLabel(), c.reverses ? "R" : "N") << c.what;
        if (c.reverses) {
            // The label and flag alone could change on a standing truck, so real backward movement
            // is checked too.
            EXPECT_LT(t.vehicle->forwardSpeed(), -0.5f) << c.what << ": backs up";
        }
    }
}

TEST(Reverse, TheThrottleNearAStopEndsItAndTheReadoutFollowsTheGears) {
    TruckWorld t;
    auto* label = t.world.createObject("GearLabel")->addComponent<engine::Text>();
    auto* display = t.world.createObject("Gears")->addComponent<engine::GearDisplay>();
    display->label = label;
    t.settle();
    EXPECT_EQ(label->text, "N");
    t.setAxes(0, 1);
    t.run(1.5f);
    EXPECT_EQ(label->text, "R");
    t.setAxes(1);
    // Half a second of throttle is enough to leave reverse. The longer run after it gives time to
    // shift up.
    t.run(0.5f);
    EXPECT_FALSE(t.vehicle->isReversing());
    t.run(8.0f);
    EXPECT_GE(t.vehicle->currentGear(), 2);
    // The readout shows currentGear() unchanged, so gear 2 reads "2" with no offset.
    EXPECT_EQ(label->text, std::to_string(t.vehicle->currentGear()));
}

} // namespace
} // namespace haulroad_test
