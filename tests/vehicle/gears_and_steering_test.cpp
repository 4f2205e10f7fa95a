// Steering and gears as the player sets them: the sensitivity and the speed-dependent
// lock, the automatic box on a loaded climb (no hunting), and manual gears shifted by the
// gear controls and keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "driving_track.h"
#include "platform/core/world.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_manager.h"
#include "slope_hold.h"
#include "vehicle/gear_manager.h"

using namespace testing_support;

namespace {

// The first wheel in the list stands for the front axle, so this relies on the vehicle listing a
// front wheel first. The angle is in degrees, positive for positive steering input.
float frontWheelAngle(engine::VehicleController& v) {
    return v.wheels().front()->steerAngle;
}

} // namespace

TEST(Steering, SensitivityAndSpeedSetTheWheelAngle) {
    struct Case {
        float kmh, input, sensitivity, speedSensitive;
        float degrees; // the front wheels' angle once they have followed the input
    };
    // The truck turns its wheels 35° standing and 10° at 100 km/h.
    const Case cases[] = {
        {0, 1.0f, 1, 1, 35.0f},   {0, -1.0f, 2, 1, -35.0f},  {0, 0.5f, 1, 1, 17.5f},
        {0, 0.5f, 2, 1, 24.75f},  {0, 0.5f, 0.5f, 1, 8.75f}, {50, 1.0f, 1, 1, 22.5f},
        {50, 1.0f, 1, 0, 35.0f},  {100, 1.0f, 1, 1, 10.0f},  {100, 0.5f, 1, 0.5f, 11.25f},
        {130, 1.0f, 1, 1, 10.0f}, {0, 0.0f, 2, 1, 0.0f},
    };
    for (const Case& c : cases) {
        DrivingTrack t(0, kFirstRunTuning);
        ASSERT_EQ(t.error, "");
        auto& settings = engine::VehicleSettings::of(*t.g.world);
        settings.steeringSensitivity = c.sensitivity;
        settings.speedSensitiveSteering = c.speedSensitive;
        // The axis is the player's input, which the settings shape; steering written through
        // drive() is not shaped.
        t.g.world->input().setAxis("steer", c.input);
        // Ninety frames are a second and a half, time for the wheels to turn to their target even
        // with the slow setting.
        for (int i = 0; i < 90; ++i) {
            // Held at the speed (straight on), so the lock is the one for that speed.
            t.truck->transform().setRotation(engine::Quat(1, 0, 0, 0));
            // Physics works in metres per second, so 50 km/h becomes about 13.9. The steered
            // wheels would bend the path and scrub off speed, so heading, velocity and spin are
            // all put back each frame.
            t.body->setVelocity(engine::Vec3(0, 0, c.kmh / 3.6f));
            t.body->setAngularVelocity(engine::Vec3(0));
            t.g.frames(1);
        }
        EXPECT_NEAR(frontWheelAngle(*t.v), c.degrees, 0.4f)
            << c.kmh << " km/h, input " << c.input << ", sensitivity " << c.sensitivity
            << ", speed-dependent " << c.speedSensitive;
    }
}

TEST(Steering, AQuickSettingTurnsTheWheelsFaster) {
    auto timeToFullLock = [](float sensitivity) {
        DrivingTrack t(0, kFirstRunTuning);
        engine::VehicleSettings::of(*t.g.world).steeringSensitivity = sensitivity;
        // Full input is 1 whatever the sensitivity curve does to it, so the three runs share the
        // same target and differ only in how fast the wheels get there.
        t.g.world->input().setAxis("steer", 1);
        // The truck stands, so the lock is 35 degrees; stopping at 34.5 avoids waiting for the
        // last fraction.
        return t.until([&] { return frontWheelAngle(*t.v) > 34.5f; }, 5);
    };
    const float gentle = timeToFullLock(0.5f), normal = timeToFullLock(1),
                quick = timeToFullLock(2);
    EXPECT_GT(gentle, normal * 1.5f);
    EXPECT_LT(quick, normal / 1.5f);
}

TEST(Steering, GameCodeSteeringIsNotShapedByThePlayersSetting) {
    DrivingTrack t(0, kFirstRunTuning);
    engine::VehicleSettings::of(*t.g.world).steeringSensitivity = 2;
    // The arguments are throttle, brake and steering. Half steering gives half the lock, 17.5
    // degrees; shaped by the sensitivity of 2 it would have come to 24.75.
    t.drive(0, 0, 0.5f); // as a script or the route bot writes it
    t.seconds(1.5f);
    EXPECT_NEAR(frontWheelAngle(*t.v), 17.5f, 0.4f);
}

namespace {

struct Climb {
    // Stays false when the road fails to load as well as when time runs out, so a caller checking
    // it catches both.
    bool reachedTop = false;
    float seconds = 0;
    std::vector<std::pair<float, int>> shifts; // (time, gear after)
    int quickReversals = 0;                    // a shift undone within 3 s: hunting
};

Climb climbTheHaulRoad(float extraKg, float tuning) {
    HaulRoad road(kHaulRoadFootZ + 8, true, extraKg, tuning);
    Climb out;
    if (!road.error.empty()) return out;
    // The truck settles on its wheels for three seconds before the throttle opens, and the gear is
    // read after that.
    road.seconds(3);
    road.drive(1);
    int gear = road.v->currentGear();
    // At 60 frames a second this allows 90 seconds for the climb; a truck that stalls ends the
    // loop with reachedTop still false.
    for (int frame = 0; frame < 90 * 60; ++frame) {
        road.g.frames(1);
        const float now = frame / 60.0f;
        if (road.v->currentGear() != gear) {
            const int before = gear;
            gear = road.v->currentGear();
            if (!out.shifts.empty()) {
                const auto [when, last] = out.shifts.back();
                // The gear before the last shift is the one entered by the shift before it, or
                // first gear if there was only one. Example: 2 to 3 at 10.0 s and 3 to 2 at 11.5
                // s. At the second shift last and before are both 3, previousBefore is 2 and so is
                // the new gear, and 1.5 s have passed, so it counts as a reversal.
                const int previousBefore =
                    out.shifts.size() > 1 ? out.shifts[out.shifts.size() - 2].second : 1;
                // Back to the gear it had just left.
                if (now - when < 3.0f && gear == previousBefore && last == before)
                    ++out.quickReversals;
            }
            out.shifts.emplace_back(now, gear);
        }
        // The road climbs toward smaller z, so passing below this line means the truck is within 5
        // m of the top or beyond it.
        if (road.position().z < kHaulRoadTopZ + 5) {
            out.reachedTop = true;
            out.seconds = now;
            break;
        }
    }
    return out;
}

} // namespace

TEST(AutomaticGears, ALoadedClimbShiftsThroughTheGearsWithoutHunting) {
    struct Case {
        const char* what;
        float extraKg, tuning;
    };
    const Case cases[] = {
        {"empty on the first-run tuning", 0, kFirstRunTuning},
        {"8 t of load, fully upgraded", 8000, kFullTuning},
        {"4 t of load on the first-run tuning", 4000, kFirstRunTuning},
    };
    for (const Case& c : cases) {
        const Climb climb = climbTheHaulRoad(c.extraKg, c.tuning);
        std::string gears;
        for (const auto& [when, gear] : climb.shifts)
            gears += std::to_string(gear) + " ";
        std::printf("[ figure ] %s: %zu shifts (%s) to the top in %.1f s\n", c.what,
                    climb.shifts.size(), gears.c_str(), climb.seconds);
        EXPECT_TRUE(climb.reachedTop) << c.what;
        EXPECT_EQ(climb.quickReversals, 0) << c.what << ": gears " << gears;
        EXPECT_LE(climb.shifts.size(), 6u) << c.what << ": gears " << gears;
    }
}

TEST(AutomaticGears, NoShiftUpInTheMiddleOfACorner) {
    DrivingTrack t(0, kFirstRunTuning);
    t.drive(1, 0, 0);
    t.until([&] { return t.v->currentGear() == 2; }, 20);
    // Turn in hard just below the next shift and hold the throttle through the corner.
    t.drive(1, 0, 0.9f);
    // The gear is noted before any frame has run with the new steering, so even a shift at the
    // very start of the corner counts.
    const int gear = t.v->currentGear();
    bool shiftedUp = false;
    for (int i = 0; i < 120; ++i) {
        t.g.frames(1);
        // The flag stays set once a higher gear is seen, so a shift up that is undone within the
        // two seconds is not missed.
        shiftedUp |= t.v->currentGear() > gear;
    }
    EXPECT_FALSE(shiftedUp);
    t.drive(1, 0, 0); // out of the corner it shifts again
    t.until([&] { return t.v->currentGear() > gear; }, 10);
    // Without this last part, a box that never left the gear for some other reason would pass as
    // well.
    EXPECT_GT(t.v->currentGear(), gear);
}

TEST(ManualGears, TheGearControlsAndKeysShiftAndTheDisplayShowsIt) {
    DrivingTrack t(0, kFirstRunTuning,
                   R"(, {"name": "Gears", "components": [{"type": "gearManager"}]})");
    ASSERT_EQ(t.error, "");
    auto* gears = t.g.at("Gears")->getComponent<game::gearManager>();
    auto& settings = engine::VehicleSettings::of(*t.g.world);

    // The automatic box ignores the controls.
    gears->gearUp();
    gears->gearUp();
    EXPECT_EQ(t.v->currentGear(), 1);

    settings.manualGears = true;
    EXPECT_EQ(t.v->gearLabel(), "1") << "a manual box shows its gear standing";
    t.drive(1, 0, 0);
    t.seconds(12);
    const float firstGearKmh = t.kmh();
    EXPECT_EQ(t.v->currentGear(), 1) << "no shift by itself";
    gears->gearUp();
    EXPECT_EQ(t.v->gearLabel(), "2");
    t.seconds(8);
    EXPECT_GT(t.kmh(), firstGearKmh + 5) << "second gear goes faster";
    t.g.world->input().setKey("shiftup", true);
    // The key is held for one frame and released for one, so the press is seen as a single shift
    // from second to third.
    t.g.frames(1);
    t.g.world->input().setKey("shiftup", false);
    t.g.frames(1);
    EXPECT_EQ(t.v->gearLabel(), "3") << "the key shifts too";

    // Reverse is below first, and only from a stop.
    t.drive(0, 1, 0);
    gears->gearDown();
    gears->gearDown();
    EXPECT_EQ(t.v->currentGear(), 1);
    // Two shifts down went from third to first. This third one asks for reverse while the truck
    // still rolls, and the request is dropped, not kept for later: the truck is still not in
    // reverse after it has stopped.
    gears->gearDown();
    EXPECT_FALSE(t.v->isReversing()) << "refused while rolling";
    t.until([&] { return t.kmh() < 0.5f; }, 20);
    t.seconds(3);
    EXPECT_FALSE(t.v->isReversing()) << "the brake held at a stop only brakes";
    // The same call that was refused while rolling works now that the truck stands.
    gears->gearDown();
    EXPECT_EQ(t.v->gearLabel(), "R");
    t.drive(1, 0, 0);
    t.seconds(3);
    // Forward speed is signed along the truck's nose, so a negative value means it really moves
    // backward.
    EXPECT_LT(t.v->forwardSpeed(), -1.0f) << "the throttle drives backward in reverse";
}
