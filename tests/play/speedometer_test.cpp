// The HUD's speedometer follows the truck the player drives: its number is the road speed
// in whole km/h and its arc fills with it, from next to nothing at a standstill.
#include <gtest/gtest.h>

#include <cmath>

#include "level_run.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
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
