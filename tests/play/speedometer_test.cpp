// The HUD's speedometer follows the truck the player drives: its number is the road speed
// in whole km/h and its arc fills with it, from next to nothing at a standstill; the
// needles of the dials swing with the engine's speed and the road speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "level_run.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard.h"
#include "platform/vehicle/speedometer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace {

TEST(HudSpeedometer, ShowsTheDrivenTrucksSpeedAsANumberAndAnArc) {
    testing_support::LevelRun run(0);
    ASSERT_EQ(run.error, "");
    run.closeObjective();
    run.g.frames(30);
    auto* meter = run.g.world->findObjectOfType<engine::Speedometer>();
    ASSERT_NE(meter, nullptr);
    ASSERT_TRUE(meter->speedText) << "wired to its number";
    ASSERT_TRUE(meter->dial) << "wired to its arc";
    auto* truck = engine::VehicleManager::find(*run.g.world)->activePlayerVehicle.get();
    ASSERT_NE(truck, nullptr);
    // Settling on its start (a little bounce is a km/h or so).
    ASSERT_LT(truck->speedKmh(), 3.0f);
    EXPECT_EQ(meter->speedText->text, std::to_string(int(std::lround(truck->speedKmh()))));
    EXPECT_LT(meter->dial->fillAmount(), 0.02f);

    truck->throttleInput = 1;
    run.g.frames(180);
    const float kmh = truck->speedKmh();
    ASSERT_GT(kmh, 10.0f) << "the truck got going";
    EXPECT_EQ(meter->speedText->text, std::to_string(int(std::lround(kmh))));
    EXPECT_NEAR(meter->dial->fillAmount(), kmh / meter->fullScaleKmh * meter->arcFraction, 0.01f);

    // Far past full scale the arc stops at its end.
    meter->fullScaleKmh = 5;
    run.g.frames(1);
    EXPECT_FLOAT_EQ(meter->dial->fillAmount(), meter->arcFraction);
}

} // namespace

namespace {

// The needles on the dials (the HUD's engine speed, the cab's engine and road speed), each
// where its reading puts it on its scale.
float expectedDegrees(const engine::DialNeedle& n, const engine::VehicleController& v) {
    const bool rpm = n.reading == engine::DialNeedle::EngineRpm;
    const float full = n.fullScale > 0 ? n.fullScale : v.maxEngineRPM;
    const float share = std::clamp((rpm ? v.engineRpm() : v.speedKmh()) / full, 0.0f, 1.0f);
    return n.emptyDegrees + (n.fullDegrees - n.emptyDegrees) * share;
}

float turnedDegrees(const engine::DialNeedle& n) {
    // Each needle rests unturned in its own frame (its dial faces it the right way), so its
    // local rotation is the turn about its axis, signed by that axis.
    const engine::Quat turn = n.transform().localRotation();
    const float angle = glm::degrees(glm::angle(turn));
    const engine::Vec3 along = glm::axis(turn);
    return glm::dot(along, glm::normalize(n.axis)) >= 0 ? angle : -angle;
}

} // namespace

TEST(DashboardNeedles, FollowTheEngineAndTheRoadSpeedAcrossTheirDials) {
    testing_support::LevelRun run(0);
    ASSERT_EQ(run.error, "");
    std::vector<engine::DialNeedle*> needles =
        run.g.world->findObjectsOfType<engine::DialNeedle>(true);
    run.closeObjective();
    run.g.frames(30);
    auto* truck = engine::VehicleManager::find(*run.g.world)->activePlayerVehicle.get();
    ASSERT_NE(truck, nullptr);
    bool hudRpm = false;
    for (engine::DialNeedle* n : needles)
        hudRpm |=
            n->gameObject()->name() == "RpmNeedle" && n->reading == engine::DialNeedle::EngineRpm;
    EXPECT_TRUE(hudRpm) << "the HUD's dial carries the engine's needle";

    auto check = [&](const char* when) {
        for (std::size_t i = 0; i < needles.size(); ++i) {
            if (!needles[i]->gameObject()->activeInHierarchy()) continue;
            EXPECT_NEAR(turnedDegrees(*needles[i]), expectedDegrees(*needles[i], *truck), 1.5f)
                << needles[i]->gameObject()->name() << " " << when;
        }
    };
    const float idleRpm = truck->engineRpm();
    EXPECT_GT(idleRpm, 0.0f) << "the engine idles";
    check("at idle");
    truck->throttleInput = 1;
    run.g.frames(150);
    EXPECT_GT(truck->engineRpm(), idleRpm + 1000.0f);
    check("pulling away");
    truck->throttleInput = 0;
    truck->engineRunning = false;
    run.g.frames(2);
    for (engine::DialNeedle* n : needles) {
        if (n->reading == engine::DialNeedle::EngineRpm) {
            EXPECT_FLOAT_EQ(n->shownShare(), 0.0f) << "the engine is off";
        }
    }
}
