// The driving section of the settings in the shipped menu: its choices are stored as they
// are picked, reach the vehicle settings and the tilt controls, come back when the game
// starts again, and the gameplay scene keeps the view the player switched to.
#include <gtest/gtest.h>

#include "frontend_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/driving_controls.h"
#include "platform/ui/dropdown.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_manager.h"
#include "vehicle/driving_settings.h"

using frontend_test::ShippedWorld;

namespace {

engine::Dropdown* choice(engine::World& w, const std::string& name) {
    for (auto* d : w.findObjectsOfType<engine::Dropdown>(true))
        if (d->gameObject()->name() == name) return d;
    return nullptr;
}

} // namespace

TEST(DrivingSettings, TheMenusDrivingPanelStoresAndAppliesEachChoice) {
    ShippedWorld w;
    ASSERT_EQ(w.world->scenes().loadSceneNow("startMenu"), "");
    w.world->frame(frontend_test::kFrame);
    auto& settings = engine::VehicleSettings::of(*w.world);
    EXPECT_FLOAT_EQ(settings.steeringSensitivity, 1.0f) << "a new player starts on Normal";
    EXPECT_FLOAT_EQ(settings.speedSensitiveSteering, 1.0f);
    EXPECT_FALSE(settings.manualGears);

    // The settings card's DRIVING button opens the panel.
    engine::GameObject* panel = nullptr;
    for (auto* s : w.world->findObjectsOfType<game::DrivingSettings>(true))
        if (s->gameObject()->name() == "DrivingSettingsPanel") panel = s->gameObject();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    engine::Button* open = nullptr;
    for (auto* b : w.world->findObjectsOfType<engine::Button>(true))
        if (b->gameObject()->name() == "DrivingButton") open = b;
    ASSERT_NE(open, nullptr);
    // The settings card is open (its own button in the menu leads there).
    open->gameObject()->transform().parent()->parent()->gameObject().setActive(true);
    EXPECT_TRUE(open->click());
    EXPECT_TRUE(panel->activeInHierarchy());

    struct Pick {
        const char* dropdown;
        int index;
        const char* key;
    };
    const Pick picks[] = {{"SteeringChoice", 2, "SteeringSensitivity"},
                          {"SpeedSteeringChoice", 0, "SpeedSteering"},
                          {"TiltChoice", 0, "TiltSensitivity"},
                          {"DeadZoneChoice", 2, "TiltDeadZone"},
                          {"GearsChoice", 1, "Gearbox"}};
    for (const Pick& p : picks) {
        engine::Dropdown* d = choice(*w.world, p.dropdown);
        ASSERT_NE(d, nullptr) << p.dropdown;
        d->setValue(p.index);
        EXPECT_EQ(w.prefs->getInt(p.key, -1), p.index) << p.dropdown << ": stored at once";
    }
    EXPECT_FLOAT_EQ(settings.steeringSensitivity, 1.6f);
    EXPECT_FLOAT_EQ(settings.speedSensitiveSteering, 0.0f);
    EXPECT_TRUE(settings.manualGears);

    // The gameplay scene, in a new run with the same store: the choices come back, the
    // tilt controls get theirs, and switching the view is kept for the next run.
    game::resetRunState();
    ShippedWorld next;
    next.prefs = std::move(w.prefs);
    next.world->setPrefs(next.prefs.get());
    ASSERT_EQ(next.world->scenes().loadSceneNow("Gameplay"), "");
    next.world->frame(frontend_test::kFrame);
    auto& again = engine::VehicleSettings::of(*next.world);
    EXPECT_FLOAT_EQ(again.steeringSensitivity, 1.6f);
    EXPECT_TRUE(again.manualGears);
    auto tilts = next.world->findObjectsOfType<engine::TiltControl>(true);
    ASSERT_FALSE(tilts.empty());
    EXPECT_FLOAT_EQ(tilts[0]->sensitivity, 0.7f);
    EXPECT_FLOAT_EQ(tilts[0]->deadZone, 0.12f);
    auto* camera = next.world->findObjectOfType<engine::ChaseCamera>();
    ASSERT_NE(camera, nullptr);
    camera->nextView();
    next.world->frame(frontend_test::kFrame);
    EXPECT_EQ(next.prefs->getInt("DriveView", -1), 1);
}

TEST(DrivingSettings, StoredChoicesOutOfRangeFallBackToTheNearestEnd) {
    ShippedWorld w;
    w.prefs->setInt("SteeringSensitivity", 9);
    w.prefs->setInt("SpeedSteering", -4);
    w.prefs->setInt("DriveView", 7);
    game::DrivingSettings::apply(*w.world);
    auto& s = engine::VehicleSettings::of(*w.world);
    EXPECT_FLOAT_EQ(s.steeringSensitivity, 1.6f);
    EXPECT_FLOAT_EQ(s.speedSensitiveSteering, 0.0f);
    EXPECT_EQ(s.driveView, 0);
}

TEST(Tilt, TheDeadZoneAndSensitivityShapeTheLean) {
    engine::TiltControl tilt;
    struct Case {
        float sensitivity, deadZone, lean, steering;
    };
    const Case cases[] = {
        {1, 0.05f, 0.04f, 0},      {1, 0.05f, 0.525f, 0.5f}, {1, 0.05f, 1, 1},
        {2, 0.05f, 0.5f, 1},       {2, 0, 0.25f, 0.5f},      {0.5f, 0, 1, 0.5f},
        {1, 0.12f, -0.56f, -0.5f}, {1, 0.05f, -1, -1},
    };
    for (const Case& c : cases) {
        tilt.sensitivity = c.sensitivity;
        tilt.deadZone = c.deadZone;
        EXPECT_NEAR(tilt.steeringFor(c.lean), c.steering, 1e-4f)
            << "sensitivity " << c.sensitivity << ", dead zone " << c.deadZone << ", lean "
            << c.lean;
    }
}
