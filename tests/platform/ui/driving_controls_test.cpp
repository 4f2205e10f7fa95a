/*
 * Works the on-screen driving controls with simulated fingers and keys, and reads the outcome from
 * the input axes of the world. The fixtures convert widget positions to screen positions, and a
 * finger keeps one id from press to release, so several can be down at once. Buttons, wheel and
 * tilt all write the steer axis here, and frames are run wherever a control has to move or ease
 * back over time. The last test checks that a mode change shows one set of controls and hides the
 * others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/driving_controls.h"
#include "ui_fixture.h"

using namespace engine;
using namespace ui_test;

namespace {

struct ControlsFixture : UiFixture {
    HoldButton* hold(const std::string& name, Vec2 at, const std::string& axis, float value) {
        auto* o = widget(name, at, {120, 120});
        o->addComponent<Image>();
        auto* h = o->addComponent<HoldButton>();
        h->axis = axis;
        h->pressedValue = value;
        return h;
    }
    // The id ties a later move or release to this press, wherever the finger is by then.
    void down(Vec2 at, int id) {
        auto p = screen(at);
        ui().pointerDown(p.x, p.y, id);
    }
    void up(Vec2 at, int id) {
        auto p = screen(at);
        ui().pointerUp(p.x, p.y, id);
    }
    float axis(const char* name) { return world->input().axis(name); }
};

TEST(HoldButtons, WriteTheirAxisWhileHeldAndReleaseToZero) {
    ControlsFixture f;
    f.hold("Gas", {400, -200}, "throttle", 1);
    f.hold("Brake", {250, -200}, "brake", 1);
    f.hold("Left", {-450, -200}, "steer", -1);
    f.down({400, -200}, 1);
    f.down({-450, -200}, 2);
    EXPECT_FLOAT_EQ(f.axis("throttle"), 1);
    EXPECT_FLOAT_EQ(f.axis("steer"), -1);
    EXPECT_FLOAT_EQ(f.axis("brake"), 0);
    // The finger slides off the gas pedal before lifting: it is still let go.
    f.up({0, 300}, 1);
    EXPECT_FLOAT_EQ(f.axis("throttle"), 0);
    f.up({-450, -200}, 2);
    EXPECT_FLOAT_EQ(f.axis("steer"), 0);
}

TEST(HoldButtons, LettingGoOfLeftWhileRightIsHeldSteersRight) {
    ControlsFixture f;
    f.hold("Left", {-450, -200}, "steer", -1);
    f.hold("Right", {-300, -200}, "steer", 1);
    f.down({-450, -200}, 1);
    f.down({-300, -200}, 2);
    // The later press wins. Adding the two buttons up would give -1 + 1 = 0.
    EXPECT_FLOAT_EQ(f.axis("steer"), 1);
    f.up({-450, -200}, 1);
    // Letting go of Left must not write 0 over the value that Right still holds.
    EXPECT_FLOAT_EQ(f.axis("steer"), 1);
    f.up({-300, -200}, 2);
    EXPECT_FLOAT_EQ(f.axis("steer"), 0);
}

TEST(HoldButtons, HidingAHeldButtonReleasesItsAxisAndFiresUp) {
    ControlsFixture f;
    auto* nitro = f.hold("Nitro", {400, 0}, "boost", 2);
    nitro->onDown.push_back(f.call("gotInt"));
    // onDown passes 1 and onUp passes 0, so the probe's list shows both the order and the number
    // of calls.
    nitro->onDown.back().arg = Arg::ofInt(1);
    nitro->onUp.push_back(f.call("gotInt"));
    nitro->onUp.back().arg = Arg::ofInt(0);
    f.down({400, 0}, 1);
    EXPECT_FLOAT_EQ(f.axis("boost"), 2);
    nitro->gameObject()->setActive(false); // the bar ran empty
    EXPECT_FLOAT_EQ(f.axis("boost"), 0);
    EXPECT_EQ(f.probe->ints, (std::vector<int>{1, 0}));
    f.frames(1);
    // The finger lifts after the button was hidden. The release was already reported, so onUp must
    // not fire a second time.
    f.up({400, 0}, 1);
    EXPECT_EQ(f.probe->ints, (std::vector<int>{1, 0}));
}

TEST(HoldButtons, DoNotOverwriteTheKeyboardWhileIdle) {
    ControlsFixture f;
    f.hold("Gas", {400, -200}, "throttle", 1);
    f.world->input().setAxis("throttle", 0.7f);
    // A button that wrote 0 on each frame while idle would wipe out the 0.7 within these frames.
    f.frames(3);
    EXPECT_FLOAT_EQ(f.axis("throttle"), 0.7f);
}

struct WheelFixture : ControlsFixture {
    SteeringWheel* wheel = nullptr;
    WheelFixture() {
        auto* o = widget("Wheel", {-400, -150}, {240, 240});
        o->addComponent<Image>();
        wheel = o->addComponent<SteeringWheel>();
        wheel->maxAngleDegrees = 180;
        wheel->returnDegreesPerSecond = 360;
    }
    // Drags from the top of the rim a quarter turn clockwise, in steps.
    void quarterTurn(bool release) {
        Vec2 c = screen({-400, -150});
        // Screen y grows downwards, so 100 above the centre is the top of the rim.
        ui().pointerDown(c.x, c.y - 100, 3);
        for (int i = 1; i <= 9; ++i) {
            // Nine steps of 10 degrees make 90. The last one lands on (c.x + 100, c.y), the point
            // where the finger is lifted. Steps far below half a turn leave no doubt about the
            // direction.
            float a = glm::radians(10.0f * i);
            ui().pointerMove(c.x + 100 * std::sin(a), c.y - 100 * std::cos(a), 3);
        }
        if (release) ui().pointerUp(c.x + 100, c.y, 3);
    }
};

TEST(SteeringWheel, TurningClockwiseSteersRightInProportion) {
    WheelFixture f;
    f.quarterTurn(false);
    EXPECT_NEAR(f.wheel->angle(), 90, 0.01);
    // Steer is the angle divided by the full lock: 90 / 180 = 0.5.
    EXPECT_NEAR(f.axis("steer"), 0.5f, 1e-4);
    EXPECT_NEAR(f.wheel->transform().localEulerAngles().z, -90, 0.01) << "drawn turned clockwise";
    f.frames(30);
    EXPECT_NEAR(f.axis("steer"), 0.5f, 1e-4) << "held: no spring back";
}

TEST(SteeringWheel, StopsAtFullLock) {
    WheelFixture f;
    f.wheel->turnBy(500);
    // 500 degrees are cut to the lock of 180, and 180 / 180 gives full steer.
    EXPECT_FLOAT_EQ(f.wheel->angle(), 180);
    EXPECT_FLOAT_EQ(f.axis("steer"), 1);
}

TEST(SteeringWheel, SpringsBackToStraightWhenReleased) {
    WheelFixture f;
    f.quarterTurn(true);
    f.frames(6); // 0.1 s at 360 deg/s: 36 degrees back
    EXPECT_NEAR(f.wheel->angle(), 54, 0.5);
    EXPECT_GT(f.axis("steer"), 0);
    // Half a second at 360 degrees per second would cover 180, far more than the 54 left, so the
    // wheel must stop at 0 and not swing past it.
    f.frames(30);
    EXPECT_FLOAT_EQ(f.wheel->angle(), 0);
    EXPECT_FLOAT_EQ(f.axis("steer"), 0);
}

TEST(SteeringWheel, SpringsBackWhilePaused) {
    WheelFixture f;
    // Scaled time stands still at 0, so the spring has to run on unscaled time.
    f.world->time().setTimeScale(0);
    f.quarterTurn(true);
    f.frames(60);
    EXPECT_FLOAT_EQ(f.axis("steer"), 0);
}

TEST(Tilt, KeysLeanTheVirtualPhoneAndItEasesBack) {
    ControlsFixture f;
    auto* tilt = f.world->createObject("Tilt")->addComponent<TiltControl>();
    tilt->leanPerSecond = 3;
    f.world->input().setKey("period", true);
    f.frames(1); // key down this frame
    // 30 frames are 0.5 s, and 3 per second would reach 1.5, so the lean must stop at 1.
    f.frames(30);
    EXPECT_FLOAT_EQ(f.axis("steer"), 1);
    f.world->input().setKey("period", false);
    f.frames(30);
    EXPECT_FLOAT_EQ(f.axis("steer"), 0);
    f.world->input().setKey("comma", true);
    // 0.1 s at 3 per second gives a lean of about -0.3, or -0.25 if the first frame only registers
    // the key; both are below -0.2.
    f.frames(6);
    EXPECT_LT(f.axis("steer"), -0.2f);
    tilt->gameObject()->setActive(false); // mode changed
    // No frame runs in between, so hiding the control has to clear the axis at once.
    EXPECT_FLOAT_EQ(f.axis("steer"), 0);
}

TEST(Tilt, SensorReadingIsClampedAndStays) {
    ControlsFixture f;
    auto* tilt = f.world->createObject("Tilt")->addComponent<TiltControl>();
    tilt->setTilt(-3);
    // Unlike a lean made with the keys, a sensor reading must not ease back to 0 while no key is
    // held. The -3 is cut to -1.
    f.frames(10);
    EXPECT_FLOAT_EQ(f.axis("steer"), -1);
}

TEST(ControlsSwitcher, ShowsOnlyTheCurrentModesControls) {
    ControlsFixture f;
    auto* sw = f.world->createObject("Switcher")->addComponent<DrivingControlsSwitcher>();
    GameObject* sets[3] = {f.world->createObject("Buttons"), f.world->createObject("Tilt"),
                           f.world->createObject("Wheel")};
    // The array index equals the mode number: 0 for buttons, 1 for tilt, 2 for the wheel. Mode 0
    // applies before anything is chosen.
    sw->buttonControls = Ref<GameObject>(sets[0]);
    sw->tiltControls = Ref<GameObject>(sets[1]);
    sw->wheelControls = Ref<GameObject>(sets[2]);
    f.frames(1);
    EXPECT_TRUE(sets[0]->activeSelf());
    EXPECT_FALSE(sets[1]->activeSelf());
    EXPECT_FALSE(sets[2]->activeSelf());
    int mode = 2;
    sw->modeSource = [&] { return mode; };
    f.frames(1);
    EXPECT_FALSE(sets[0]->activeSelf());
    EXPECT_TRUE(sets[2]->activeSelf());
    // The source is removed first, so that setMode decides the mode. Its effect is checked without
    // running a frame.
    sw->modeSource = nullptr;
    sw->setMode(1);
    EXPECT_TRUE(sets[1]->activeSelf());
    EXPECT_FALSE(sets[2]->activeSelf());
}

} // namespace
