/*
 * Checks how the four workshop values turn into steering, engine and nitro settings when the truck
 * is activated, and how the manager handles control modes and truck indices. The fixture loads a
 * small scene with one truck, and activate() writes the static selections before calling the
 * manager, which reads them during that call. Handling and nitro go through a table of bands,
 * while power and acceleration are simply multiplied. The input mode and the active vehicle are
 * looked up through the world, so those checks go through g.world.
 */
#include <gtest/gtest.h>

#include "platform/ui/outline.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "play/game_fixture.h"
#include "vehicle/nos.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

using namespace game;
using namespace testing_support;

namespace {

// The outlines are listed as buttons, wheel, tilt, but the input modes count buttons 0, tilt 1,
// wheel 2. Tilt therefore lights the third outline and the wheel the second. The starting fill of
// 0.33 matches no band's result, so an untouched value can be recognised.
const char* kTruck = R"({"objects": [
  {"id": "tsm", "name": "Trucks", "components": [{"type": "TruckSwitchManager", "fields": {
     "p1": {"ref": "truck"}, "allOutLIne": [{"ref": "o0"}, {"ref": "o1"}, {"ref": "o2"}]}}]},
  {"id": "truck", "name": "Truck", "tag": "Player", "components": [
     {"type": "RigidBody", "fields": {"mass": 8000}}, {"type": "VehicleController"},
     {"type": "nos", "fields": {"fillAmount": 0.33}}]},
  {"name": "Modes", "children": [
     {"id": "o0", "name": "Buttons", "components": [{"type": "Outline"}]},
     {"id": "o1", "name": "Wheel", "components": [{"type": "Outline"}]},
     {"id": "o2", "name": "Tilt", "components": [{"type": "Outline"}]}]},
  {"name": "Controls", "components": [{"type": "DrivingControlsSwitcher", "fields": {
     "buttonControls": {"ref": "cb"}, "tiltControls": {"ref": "ct"}, "wheelControls": {"ref": "cw"}}}], "children": [
     {"id": "cb", "name": "Buttons"}, {"id": "ct", "name": "Tilt", "active": false}, {"id": "cw", "name": "Wheel", "active": false}]}
]})";

// The three pointers belong to the scene loaded in SetUp. A test that loads another scene or drops
// the world must not use them afterwards.
struct TuningFixture : ::testing::Test {
    GameWorld g;
    TruckSwitchManager* tsm = nullptr;
    engine::VehicleController* v = nullptr;
    nos* n = nullptr;
    void SetUp() override {
        // Zeroed before the load because these statics may still hold values from an earlier test.
        UP_GRADE::SelectedHandling = UP_GRADE::SelectedAccerlaration = UP_GRADE::SelectedPower =
            UP_GRADE::SelectedNitro = 0;
        ASSERT_EQ(g.load(kTruck), "");
        g.frames(1);
        tsm = TruckSwitchManager::instance.get();
        v = g.at("Truck")->getComponent<engine::VehicleController>();
        n = g.at("Truck")->getComponent<nos>();
    }
    // Can be called again on a truck that is already active; each call applies the current
    // selections anew.
    void activate(float handling, float accel, float power, float nitro) {
        UP_GRADE::SelectedHandling = handling;
        UP_GRADE::SelectedAccerlaration = accel;
        UP_GRADE::SelectedPower = power;
        UP_GRADE::SelectedNitro = nitro;
        tsm->activatetruck();
    }
};

float afterPurchases(int n) {
    // The workshop stores 0.4 and adds 0.1 per purchase in single precision.
    float v = 0.4f;
    // Added step by step because the rounding matters: three additions give 0.70000005, which
    // falls in a different band from 0.7.
    for (int i = 0; i < n; ++i)
        v += 0.1f;
    return v;
}

} // namespace

TEST_F(TuningFixture, TheSceneStartMakesTheTruckTheActivePlayerVehicleInButtonMode) {
    EXPECT_EQ(tsm->currentTruck.get(), g.at("Truck"));
    EXPECT_EQ(engine::VehicleManager::find(*g.world)->activePlayerVehicle.get(), v);
    EXPECT_EQ(engine::VehicleSettings::of(*g.world).mobileInputModeIndex(), 0);
    EXPECT_TRUE(g.at("Modes/Buttons")->getComponent<engine::Outline>()->enabled());
    EXPECT_FALSE(g.at("Modes/Wheel")->getComponent<engine::Outline>()->enabled());
}

TEST_F(TuningFixture, BandTable) {
    struct Row {
        const char* what;
        float value;
        float linear, angular, nitroFill;
    };
    const float above1 = afterPurchases(6);
    // Each value is used for both handling and nitro. Upper bounds are inclusive, so 0.1 stays in
    // band 1 and 0.5 takes the band below it. Outside the bands both steering values become 1
    // minus the input, so -0.2 gives 1.2. Two neighbouring bands share 0.9 linear and differ only
    // in the angular value, 0.12 against 0.1.
    const Row rows[] = {
        {"0 (band 1)", 0.0f, 0.2f, 0.19f, 0.2f},
        {"0.05", 0.05f, 0.2f, 0.19f, 0.2f},
        {"0.1 on a shared bound goes to the lower band", 0.1f, 0.2f, 0.19f, 0.2f},
        {"0.15", 0.15f, 0.3f, 0.18f, 0.19f},
        {"0.4 first-run value, band 4", afterPurchases(0), 0.5f, 0.16f, 0.17f},
        {"0.5 one purchase", afterPurchases(1), 0.6f, 0.15f, 0.16f},
        {"0.6 two purchases", afterPurchases(2), 0.7f, 0.14f, 0.15f},
        {"0.70000005 three purchases skips band 7", afterPurchases(3), 0.9f, 0.12f, 0.13f},
        {"0.8000001 four purchases", afterPurchases(4), 0.9f, 0.1f, 0.1f},
        {"0.9000001 five purchases", afterPurchases(5), 1.0f, 0.0f, 0.0f},
        {"0.95", 0.95f, 1.0f, 0.0f, 0.0f},
        {"1.0 a clamped slider", 1.0f, 1.0f, 0.0f, 0.0f},
        {"1.0000001 six purchases lies in no band", above1, 1 - above1, 1 - above1, 0.33f},
        {"negative lies in no band", -0.2f, 1.2f, 1.2f, 0.33f},
    };
    EXPECT_GT(afterPurchases(3), 0.7f) << "the single-precision sum lies above 0.7";
    for (const Row& r : rows) {
        // Reset for every row, since a value outside the bands leaves the fill alone and would
        // otherwise show the previous row's result.
        n->fillAmount = 0.33f;
        activate(r.value, 0.4f, 0.4f, r.value);
        EXPECT_FLOAT_EQ(v->steeringAssistLinear, r.linear) << r.what;
        EXPECT_FLOAT_EQ(v->steeringAssistAngular, r.angular) << r.what;
        // Traction takes the raw handling value without any band, even when it is negative.
        EXPECT_FLOAT_EQ(v->tractionAssist, r.value) << r.what;
        EXPECT_FLOAT_EQ(n->fillAmount, r.nitroFill)
            << r.what << " (nitro drain; outside every band it keeps its value)";
    }
}

TEST_F(TuningFixture, PowerAndAccelerationScaleWithoutClamping) {
    struct Row {
        float power, accel, torque, rpm;
    };
    // The factors are 5000 for torque and 20000 for RPM, so 0.4 gives 2000 and 8000.
    for (const Row& r : {Row{0.4f, 0.4f, 2000, 8000}, Row{0.8f, 0.8f, 4000, 16000},
                         Row{afterPurchases(6), afterPurchases(6), afterPurchases(6) * 5000,
                             afterPurchases(6) * 20000}}) {
        activate(0.4f, r.accel, r.power, 0.4f);
        EXPECT_FLOAT_EQ(v->engineTorque, r.torque);
        EXPECT_FLOAT_EQ(v->maxEngineRPM, r.rpm);
    }
}

TEST_F(TuningFixture, ControlModesHighlightOneOutlineAndAreNotKept) {
    tsm->useTiltNow();
    EXPECT_EQ(engine::VehicleSettings::of(*g.world).mobileInputModeIndex(), 1);
    // The mode index and the outlines change within the call, but the on-screen controls are
    // checked only after a frame has run.
    g.frames(1);
    EXPECT_TRUE(g.active("Controls/Tilt")) << "the tilt controls come up";
    EXPECT_FALSE(g.active("Controls/Buttons"));
    EXPECT_FALSE(g.at("Modes/Buttons")->getComponent<engine::Outline>()->enabled());
    EXPECT_FALSE(g.at("Modes/Wheel")->getComponent<engine::Outline>()->enabled());
    EXPECT_TRUE(g.at("Modes/Tilt")->getComponent<engine::Outline>()->enabled());
    tsm->useStreeingNow();
    EXPECT_EQ(engine::VehicleSettings::of(*g.world).mobileInputModeIndex(), 2);
    EXPECT_TRUE(g.at("Modes/Wheel")->getComponent<engine::Outline>()->enabled());
    // A new gameplay scene starts in button mode again.
    ASSERT_EQ(g.load(kTruck), "");
    g.frames(1);
    EXPECT_EQ(engine::VehicleSettings::of(*g.world).mobileInputModeIndex(), 0);
}

TEST_F(TuningFixture, EveryTruckIndexIsTheOneTruckObjectAndTestModeForcesOne) {
    for (int i = 0; i < 4; ++i) {
        // Both references are cleared on each pass, so a value left by the previous index cannot
        // satisfy the checks.
        tsm->currentTruck.reset();
        engine::VehicleManager::of(*g.world).setActivePlayerVehicle(nullptr);
        tsm->switchManager(i);
        EXPECT_EQ(tsm->currentTruck.get(), g.at("Truck")) << i;
        EXPECT_EQ(engine::VehicleManager::find(*g.world)->activePlayerVehicle.get(), v) << i;
    }
    tsm->currentTruck.reset();
    // Index 4 is the first one past the four accepted indices and leaves the current truck empty.
    tsm->switchManager(4);
    EXPECT_FALSE(tsm->currentTruck);
    // Set to 1 so that the 3 expected at the end can only come from the scene's whichPlayer field.
    TruckSwitchManager::SELECTED_TRUCK = 1;
    GameWorld other;
    // The first world goes away before the second scene loads, so two managers never exist
    // together. From here on tsm, v and n are dangling.
    g.world.reset();
    std::string scene = kTruck;
    // Puts the two test fields in front of p1 by replacing its quoted key and writing it back at
    // the end. The check follows the load without a frame, so the override must happen while the
    // scene loads.
    scene.replace(scene.find("\"p1\""), 4, "\"testing\": true, \"whichPlayer\": 3, \"p1\"");
    ASSERT_EQ(other.load(scene), "");
    EXPECT_EQ(TruckSwitchManager::SELECTED_TRUCK, 3);
}
