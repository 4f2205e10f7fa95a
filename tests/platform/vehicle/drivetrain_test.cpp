/*
 * The engine and gearbox rules are tested as plain calculations, with settings, speed and time
 * step passed in and no truck involved. Gears count from 0 for first, and -1 is reverse. Gearbox
 * keeps its gear and shift timer between update() calls, so the order and number of calls matter
 * in those tests. The last test needs a world, because the vehicle settings are looked up through
 * it.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/vehicle_manager.h"
#include "platform/vehicle/vehicle_types.h"

namespace haulroad_test {
namespace {

using engine::EngineSettings;
using engine::Gearbox;
using engine::GearboxSettings;

constexpr float kTop = 25.0f; // m/s

TEST(Drivetrain, EngineSpeedRunsFromIdleToTheMaximumAcrossEachGear) {
    EngineSettings e;
    GearboxSettings g;
    EXPECT_FLOAT_EQ(engine::engineRpm(e, g, 0, 0, kTop, 8000), e.idleRpm);
    EXPECT_FLOAT_EQ(engine::engineRpm(e, g, 0, engine::gearTopSpeed(g, 0, kTop), kTop, 8000), 8000);
    EXPECT_FLOAT_EQ(engine::engineRpm(e, g, 4, kTop, kTop, 8000), 8000)
        << "top gear tops out at the truck's top speed";
    // At half the top speed, top gear has to leave the engine well short of its maximum.
    EXPECT_LT(engine::engineRpm(e, g, 4, kTop * 0.5f, kTop, 8000), 5000);
}

TEST(Drivetrain, TorqueFadesToNothingAtTheMaximumRpm) {
    EngineSettings e; // fades from 90 %
    struct Case {
        float rpm, share;
    };
    // The fade runs from 7200 to 8000 rpm. 7600 is half way and leaves half the torque, and past
    // the maximum the share stays 0 instead of going negative.
    for (Case c : {Case{1000, 1}, Case{7200, 1}, Case{7600, 0.5f}, Case{8000, 0}, Case{9000, 0}})
        EXPECT_NEAR(engine::torqueAvailable(e, c.rpm, 8000), c.share, 1e-4f) << c.rpm << " rpm";
    EXPECT_EQ(engine::torqueAvailable(e, 100, 0), 0.0f)
        << "a zero maximum gives no torque, not a division by zero";
}

TEST(Drivetrain, GearboxShiftsUpWithSpeedPausesAndShiftsDownWhenSlowing) {
    GearboxSettings g;
    Gearbox box;
    const float dt = 0.02f;
    float speed = 0;
    int highest = 0, shiftsUp = 0, last = 0;
    // Accelerate steadily to the top speed.
    for (int i = 0; i < 2000 && speed < kTop; ++i) {
        // Gains 0.02 m/s per tick, so 25 m/s takes about 1250 ticks. The limit of 2000 merely
        // guards against an endless loop.
        speed += 0.02f;
        box.update(g, speed, kTop, dt);
        // Counts every rise in gear. A box that dropped back and shifted up again would reach the
        // same highest gear but count more than four.
        if (box.gear() > last) ++shiftsUp;
        last = box.gear();
        highest = std::max(highest, box.gear());
    }
    EXPECT_EQ(highest, 4);
    EXPECT_EQ(shiftsUp, 4) << "one shift per gear, no hunting";
    // Slow right down: back to first.
    for (int i = 0; i < 200; ++i)
        box.update(g, 0.5f, kTop, dt);
    // 200 ticks are 4 s, which leaves time for four downshifts and the pause after each.
    EXPECT_EQ(box.gear(), 0);
}

TEST(Drivetrain, AShiftTakesItsTimeAndReverseIsItsOwnGear) {
    GearboxSettings g;
    g.shiftSeconds = 0.1f;
    Gearbox box;
    box.update(g, kTop * 0.3f, kTop, 0.02f); // past first gear's shift point
    // The new gear is in place on the first update, while shifting() stays true until the shift
    // time has run out.
    EXPECT_EQ(box.gear(), 1);
    EXPECT_TRUE(box.shifting());
    // Five more ticks of 0.02 s cover the 0.1 s shift.
    for (int i = 0; i < 5; ++i)
        box.update(g, kTop * 0.3f, kTop, 0.02f);
    EXPECT_FALSE(box.shifting());
    box.setReverse(true);
    EXPECT_EQ(box.gear(), -1);
    // At full speed a forward gear would shift up, so staying at -1 shows that speed is ignored in
    // reverse.
    box.update(g, kTop, kTop, 0.02f);
    EXPECT_EQ(box.gear(), -1) << "no shifting in reverse";
    box.setReverse(false);
    // Leaving reverse starts again in first, not in the second gear held before.
    EXPECT_EQ(box.gear(), 0);
}

TEST(Drivetrain, AGearboxWithoutGearsDoesNotFallOver) {
    GearboxSettings g;
    // Both lists hold one entry per gear, so they are emptied together.
    g.speedShare.clear();
    g.torqueMultiplier.clear();
    Gearbox box;
    box.update(g, 10, kTop, 0.02f);
    EXPECT_EQ(box.gear(), 0);
    // Without a share for the gear, the truck's own top speed is used.
    EXPECT_FLOAT_EQ(engine::gearTopSpeed(g, 0, kTop), kTop);
}

TEST(VehicleSettings, HoldTheMobileInputModeForTheWholeRun) {
    engine::World world;
    engine::registerVehicleTypes(world);
    auto& settings = engine::VehicleSettings::of(world);
    EXPECT_EQ(settings.mobileInputMode, engine::MobileInputMode::Buttons);
    settings.setMobileInputMode(1);
    // Looked up afresh instead of through the reference, to show that the world hands out the same
    // settings each time.
    EXPECT_EQ(engine::VehicleSettings::of(world).mobileInputMode, engine::MobileInputMode::Tilt);
    settings.setMobileInputMode(2);
    EXPECT_EQ(settings.mobileInputModeIndex(), 2);
    // 7 matches no mode and falls back to Buttons, even though another mode was set just before.
    settings.setMobileInputMode(7);
    EXPECT_EQ(settings.mobileInputMode, engine::MobileInputMode::Buttons);
    // A scene switch keeps it: it is the world's, not the scene's.
    settings.setMobileInputMode(1);
    world.destroySceneObjects();
    EXPECT_EQ(engine::VehicleSettings::of(world).mobileInputModeIndex(), 1);
}

} // namespace
} // namespace haulroad_test
