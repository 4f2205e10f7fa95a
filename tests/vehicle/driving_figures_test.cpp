// Driving figures of the four trucks on a flat test track, first-run and fully upgraded:
// each must lie in the band a heavy truck in a phone game should feel like, so a truck
// that drives like a box on ice (no drag, no lean, brakes of stone) fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "vehicle/driving_track.h"

using namespace testing_support;

namespace {

struct Band {
    float lo, hi;
};

struct Expected {
    float tuning;
    Band zeroTo50, coastLoss10, brake50, rollPerG, topSpeed;
};

// First run: a loaded truck that pulls away in its own time and tops out where its
// engine's RPM does (80 km/h); fully upgraded: brisk, and topped by power against drag.
const Expected kExpected[] = {
    {kFirstRunTuning, {8, 20}, {6, 18}, {12, 24}, {2, 9}, {68, 82}},
    {kFullTuning, {2, 6}, {8, 22}, {12, 24}, {2, 9}, {115, 180}},
};

void expectIn(float v, Band b, const char* what, int truck, float tuning) {
    EXPECT_GE(v, b.lo) << what << " of truck " << truck << " at tuning " << tuning;
    EXPECT_LE(v, b.hi) << what << " of truck " << truck << " at tuning " << tuning;
}

} // namespace

TEST(DrivingFigures, EveryTruckDrivesInsideItsBandsAndTheFourDiffer) {
    std::printf(
        "truck tuning  0-50 km/h s  coast 10 s km/h  brake 50 m  roll deg/g (at g)  top km/h\n");
    for (const Expected& e : kExpected) {
        std::set<int> pullAways; // tenths of a second
        for (int t = 0; t < 4; ++t) {
            const DrivingFigures f = measureFigures(t, e.tuning);
            std::printf("%5d %6.1f %12.1f %16.1f %11.1f %11.1f (%.2f) %9.1f\n", t, e.tuning,
                        f.zeroTo50, f.coastLoss10, f.brake50, f.rollPerG, f.lateralG, f.topSpeed);
            expectIn(f.zeroTo50, e.zeroTo50, "0-50 km/h time", t, e.tuning);
            expectIn(f.coastLoss10, e.coastLoss10, "coasting loss", t, e.tuning);
            expectIn(f.brake50, e.brake50, "braking distance", t, e.tuning);
            expectIn(f.rollPerG, e.rollPerG, "roll per g", t, e.tuning);
            expectIn(f.topSpeed, e.topSpeed, "top speed", t, e.tuning);
            EXPECT_GT(f.lateralG, 0.3f) << "the turn for the roll figure was a real turn";
            pullAways.insert(static_cast<int>(f.zeroTo50 * 10));
        }
        EXPECT_EQ(pullAways.size(), 4u) << "four trucks, four different pull-aways";
    }
}

// Top speed comes from power against drag: with the engine's RPM out of the way, each
// step of power buys a higher top speed, and less than in proportion (drag grows with the
// square of speed).
TEST(DrivingFigures, TopSpeedRisesWithPowerAndFlattens) {
    float last = 0, lastGain = 1000;
    for (float power : {0.4f, 0.6f, 0.8f, 1.0f}) {
        DrivingTrack t(0, kFullTuning);
        t.v->engineTorque = power * 5000.0f;
        t.drive(1, 0, 0);
        float top = 0;
        for (int i = 0; i < 70 * 60 && t.truck->transform().position().z < 1900; ++i) {
            t.g.frames(1);
            top = std::max(top, t.kmh());
        }
        std::printf("power %.1f: top %.1f km/h\n", power, top);
        if (last > 0) {
            EXPECT_GT(top, last + 5) << "power " << power;
            EXPECT_LT(top - last, lastGain + 1) << "power " << power;
            lastGain = top - last;
        }
        last = top;
    }
}

TEST(DrivingFigures, NitroIsAStrongButBoundedPush) {
    // The acceleration bought twice, so the engine itself reaches 80 km/h.
    auto zeroTo80 = [](bool nitro) {
        DrivingTrack t(0, kFirstRunTuning);
        t.v->maxEngineRPM = 0.6f * 20000.0f;
        t.drive(1, 0, 0);
        t.v->boostInput = nitro ? 2.0f : 0.0f;
        return t.until([&] { return t.kmh() >= 80; }, 90);
    };
    const float plain = zeroTo80(false), boosted = zeroTo80(true);
    std::printf("0-80 km/h: %.1f s, with the boost held %.1f s\n", plain, boosted);
    EXPECT_LT(boosted, plain * 0.8f) << "the nitro is felt";
    EXPECT_GT(boosted, 8.0f) << "but a loaded truck is no rocket";
}

// A hard throw at speed onto a steep kerb under one side tips the truck over; an
// ordinary hard turn on flat ground never does.
TEST(DrivingFigures, ASteepKerbAtSpeedRollsTheTruckButAHalfGTurnDoesNot) {
    // A kerb ramp under the left wheels only, rising about 1.4 m over 4 m.
    const std::string kerb = R"(,
  {"name": "Kerb", "position": [-1.6, 0.5, -100], "rotation": [-20, 0, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.3, 4]}}]})";
    DrivingTrack t(0, kFullTuning, kerb);
    t.drive(1, 0, 0);
    t.until([&] { return t.kmh() >= 70; }, 20);
    t.drive(0.5f, 0, 0);
    float lowest = 1;
    for (int i = 0; i < 6 * 60; ++i) {
        t.g.frames(1);
        lowest = std::min(lowest, t.uprightness());
    }
    EXPECT_LT(lowest, 0.2f) << "thrown onto the kerb at 70 km/h it went over";

    DrivingTrack turn(0, kFirstRunTuning);
    turn.drive(1, 0, 0);
    turn.until([&] { return turn.kmh() >= 45; }, 40);
    float worst = 1, lateral = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        turn.drive(turn.kmh() < 45 ? 0.7f : 0.0f, 0, 1.0f);
        turn.g.frames(1);
        worst = std::min(worst, turn.uprightness());
        const float yaw = glm::dot(turn.body->angularVelocity(), engine::Vec3(0, 1, 0));
        lateral = std::max(lateral, std::fabs(yaw * turn.v->forwardSpeed()) / 9.81f);
    }
    EXPECT_GT(lateral, 0.45f) << "the turn was a hard one";
    EXPECT_GT(worst, 0.9f) << "the truck leant but stayed on its wheels";
}

// At the full-upgrade top speed a 0.3 m wall across the track stops the truck: it never
// comes out on the far side.
TEST(DrivingFigures, NoTunnellingThroughAThinWallAtTopSpeed) {
    const std::string wall = R"(,
  {"name": "Wall", "tag": "building", "position": [0, 2, 700], "components": [{"type": "BoxCollider", "fields": {"size": [40, 4, 0.3]}}]})";
    DrivingTrack t(0, kFullTuning, wall);
    t.drive(1, 0, 0);
    t.v->boostInput = 2.0f;
    float fastest = 0, furthest = -1000;
    for (int i = 0; i < 60 * 60; ++i) {
        t.g.frames(1);
        fastest = std::max(fastest, t.kmh());
        furthest = std::max(furthest, t.truck->transform().position().z);
    }
    EXPECT_GT(fastest, 130.0f) << "it hit the wall at speed";
    EXPECT_LT(furthest, 700.0f - 3.0f) << "its middle never reached the wall";
}
