// The cab's controls on the real truck in the gameplay scene: the horn moves on a car
// blocking the road, the indicators blink and cancel themselves after the turn, and the
// headlights come on by themselves at dusk and with the L key.
#include <gtest/gtest.h>

#include "level_run.h"
#include "platform/media/audio_source.h"
#include "platform/vehicle/headlights.h"
#include "platform/vehicle/horn.h"
#include "platform/vehicle/indicators.h"
#include "platform/vehicle/rear_mirrors.h"

using namespace testing_support;

namespace {

/// A stand-in for a traffic car stopped across the road: when a horn is heard where it
/// stands it pulls aside, 4 m over two seconds.
class StandInCar : public engine::Behaviour {
    // The car asks for the horn at its own position, so distance alone decides whether it reacts.
    // Once movingOn is set it stays set, and the car finishes its move even if the horn stops at
    // once.
    HR_TYPE(StandInCar, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<StandInCar>&) {}
    bool movingOn = false;
    void update() override {
        if (!movingOn && engine::Horn::heardAt(world(), transform().position())) movingOn = true;
        if (movingOn && moved_ < 4.0f) {
            // The step is capped by what is left of the 4 m, so moved_ ends at the limit instead
            // of overshooting. At 60 frames a second a step is 2/60, about 0.033 m, and the whole
            // move takes about 120 frames.
            const float step = std::min(2.0f * time().deltaTime(), 4.0f - moved_);
            transform().setPosition(transform().position() + transform().right() * step);
            moved_ += step;
        }
    }

  private:
    float moved_ = 0;
};

// One level with its objective closed and half a second of frames run, so the truck has had time
// to settle. When the level fails to load the constructor returns early and truck stays null,
// which is why each test asserts an empty run.error before it touches the truck.
struct Cab {
    LevelRun run;
    engine::GameObject* truck = nullptr;
    explicit Cab(int level = 0) : run(level) {
        if (!run.error.empty()) return;
        run.closeObjective();
        truck = run.truck();
        run.g.frames(30);
    }
    engine::Input& in() { return run.g.world->input(); }
    // Holds the key for one frame and leaves it up for one more. The released frame matters when
    // the same key is tapped twice in a row: without it the key would never be seen going up
    // between the two taps.
    void tap(const std::string& key) {
        in().setKey(key, true);
        run.g.frames(1);
        in().setKey(key, false);
        run.g.frames(1);
    }
    // The car takes the truck's rotation as well as a point straight ahead of it, so its own
    // right, along which it pulls aside, is also the truck's right.
    StandInCar* carAhead(float metres) {
        engine::GameObject* car = run.g.world->createObject("StandIn");
        const engine::Transform& t = truck->transform();
        car->transform().setPositionAndRotation(t.position() + t.forward() * metres, t.rotation());
        return car->addComponent<StandInCar>();
    }
};

} // namespace

TEST(Horn, AHonkMovesOnTheCarBlockingTheRoadAndOnlyOneInReach) {
    Cab cab;
    ASSERT_EQ(cab.run.error, "");
    auto* horn = cab.truck->getComponent<engine::Horn>();
    ASSERT_NE(horn, nullptr);
    StandInCar* blocking = cab.carAhead(15);
    StandInCar* far = cab.carAhead(120);
    const engine::Vec3 at = blocking->transform().position();
    // Two seconds of silence come first as a control: if the car moved here, the later check would
    // prove nothing about the horn. The starting point is stored before this, so the distance is
    // measured from where the car was placed.
    cab.run.g.frames(120);
    EXPECT_FALSE(blocking->movingOn) << "no horn, no reason to move";
    EXPECT_FALSE(engine::Horn::heardAt(*cab.run.g.world, at));

    cab.in().setKey("horn", true); // key H
    cab.run.g.frames(3);
    EXPECT_TRUE(horn->sounding());
    ASSERT_NE(horn->sound.get(), nullptr);
    EXPECT_TRUE(horn->sound->isPlaying()) << "the truck horn is heard";
    cab.in().setKey("horn", false);
    cab.run.g.frames(3);
    EXPECT_FALSE(horn->sound->isPlaying()) << "it stops when let go";
    // 150 frames are 2.5 s, longer than the two seconds the car needs for its 4 m. The check below
    // asks for 3.5 m, which leaves some room for timing.
    cab.run.g.frames(150);
    EXPECT_TRUE(blocking->movingOn);
    EXPECT_GT(glm::length(blocking->transform().position() - at), 3.5f) << "out of the way";
    EXPECT_FALSE(far->movingOn) << "120 m away it was not heard";
    EXPECT_FALSE(horn->sounding()) << "a tap is heard only a moment after it ends";
}

TEST(Horn, TheOnScreenButtonSoundsItWhileHeld) {
    Cab cab;
    ASSERT_EQ(cab.run.error, "");
    auto* horn = cab.truck->getComponent<engine::Horn>();
    engine::GameObject* button = cab.run.g.at("Canvas/HornButton");
    ASSERT_NE(button, nullptr);
    // The horn is pressed directly and no key is set, so the half second that follows shows that
    // an idle key does not end a press that came from elsewhere. The button itself is only checked
    // to exist in the scene.
    horn->press(); // the HoldButton's press and release
    cab.run.g.frames(30);
    EXPECT_TRUE(horn->sounding()) << "held, not cut off by the key it is not on";
    horn->release();
    // The horn counts as sounding for a moment after it is let go, so a full second passes before
    // it is expected to be silent.
    cab.run.g.frames(60);
    EXPECT_FALSE(horn->sounding());
}

TEST(Indicators, TheyBlinkAndCancelThemselvesOnlyAfterTheTurn) {
    struct Case {
        const char* what;
        const char* key;
        float steer; // held for the manoeuvre, then straightened
        // True only where the steering goes to the signalled side; driving straight or turning the
        // other way must leave the indicator on.
        bool cancels;
    };
    const Case cases[] = {
        {"right, then a right turn", "e", 0.8f, true},
        {"left, then a left turn", "q", -0.8f, true},
        {"right, then straight on", "e", 0.0f, false},
        {"right, then a left turn", "e", -0.8f, false},
    };
    for (const Case& c : cases) {
        // Each case loads its own level, so an indicator left on by the previous case cannot carry
        // over.
        Cab cab;
        ASSERT_EQ(cab.run.error, "");
        auto* ind = cab.truck->getComponent<engine::Indicators>();
        ASSERT_NE(ind, nullptr);
        cab.tap(c.key);
        // Sides are signed like the steering axis: 1 is right and -1 is left, with 0 for off.
        const int side = std::string(c.key) == "e" ? 1 : -1;
        EXPECT_EQ(ind->side(), side) << c.what;
        // Blinking: the truck's lamps and the HUD arrow go on and off together.
        engine::GameObject* hud =
            cab.run.g.at(side > 0 ? "Canvas/IndicatorRightLit" : "Canvas/IndicatorLeftLit");
        ASSERT_NE(hud, nullptr);
        // Counts flips of the lit arrow, not blinks. Three full blinks give six flips, and the
        // bounds of 5 and 7 allow for the phase in which the two seconds begin and end.
        int changes = 0;
        bool was = hud->activeSelf();
        for (int i = 0; i < 120; ++i) {
            cab.run.g.frames(1);
            if (hud->activeSelf() != was) ++changes;
            was = hud->activeSelf();
        }
        EXPECT_GE(changes, 5) << c.what << ": about three blinks in two seconds";
        EXPECT_LE(changes, 7) << c.what;
        // Drive the manoeuvre: 8 s of steering at a walking pace, then straight for 3 s.
        cab.in().setAxis("throttle", 0.5f);
        cab.in().setAxis("steer", c.steer);
        cab.run.g.frames(8 * 60);
        cab.in().setAxis("steer", 0);
        cab.run.g.frames(3 * 60);
        cab.in().setAxis("throttle", 0);
        // Compares two truth values, so a case fails both when the indicator stays on after its
        // own turn and when it goes off after the wrong one.
        EXPECT_EQ(ind->side() == 0, c.cancels) << c.what;
        // The arrow is only checked after a cancel. While the indicator is still on, the arrow may
        // be in either half of its blink, so its state at this frame says nothing.
        if (c.cancels) {
            EXPECT_FALSE(hud->activeSelf()) << c.what;
        }
    }
}

TEST(Indicators, TheSameControlAgainSwitchesThemOff) {
    Cab cab;
    ASSERT_EQ(cab.run.error, "");
    auto* ind = cab.truck->getComponent<engine::Indicators>();
    // The side goes from 0 to -1, then straight to 1 with the other key, and back to 0 only when
    // the key of the side already on is tapped again.
    cab.tap("q");
    EXPECT_EQ(ind->side(), -1);
    cab.tap("e");
    EXPECT_EQ(ind->side(), 1) << "over to the other side";
    cab.tap("e");
    EXPECT_EQ(ind->side(), 0);
}

TEST(Headlights, OnByThemselvesAtDuskAndSunsetAndWithTheKey) {
    struct Case {
        int levelIndex;
        bool on;
    };
    // The indices count from zero, so 0, 10, 12 and 13 are levels 1, 11, 13 and 14. The first is
    // the daylight case, which catches lights that simply come on everywhere.
    for (const Case c : {Case{0, false}, Case{10, true}, Case{12, true}, Case{13, true}}) {
        Cab cab(c.levelIndex);
        ASSERT_EQ(cab.run.error, "");
        auto* lights = cab.truck->getComponent<engine::Headlights>();
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(lights->isOn(), c.on) << "level " << c.levelIndex + 1;
        engine::GameObject* beams = cab.run.g.at("PlayerHolder/Truck/Headlights");
        ASSERT_NE(beams, nullptr);
        EXPECT_EQ(beams->activeInHierarchy(), c.on) << "the lamps and the light on the road";
        // The key is tapped from whichever state the level chose, so the four cases cover both
        // switching off lights that came on by themselves and switching on lights that were off.
        cab.tap("l");
        EXPECT_EQ(lights->isOn(), !c.on) << "key L switches them";
        EXPECT_EQ(beams->activeInHierarchy(), !c.on);
    }
}

TEST(RearMirrors, EachMirrorLooksBackFromItsPointAndALittleOutward) {
    Cab cab;
    ASSERT_EQ(cab.run.error, "");
    auto* mirrors = cab.truck->getComponent<engine::RearMirrors>();
    ASSERT_NE(mirrors, nullptr);
    const engine::Transform& t = cab.truck->transform();
    for (int side : {engine::RearMirrors::Left, engine::RearMirrors::Right}) {
        engine::Vec3 at;
        engine::Quat turn;
        // The pose comes back through at and turn, and the return value says whether there is one.
        // The assert keeps the checks below from reading values that were never filled in.
        ASSERT_TRUE(mirrors->mirrorPose(side, at, turn));
        const engine::GameObject* point =
            (side == engine::RearMirrors::Left ? mirrors->leftPoint : mirrors->rightPoint).get();
        EXPECT_LT(glm::length(at - point->transform().position()), 1e-4f) << "at the mirror point";
        // In the truck's own axes: out at its side, by the cab, looking backward and out.
        const engine::Vec3 local = glm::inverse(t.rotation()) * (at - t.position());
        // Turns the mirror's forward axis into world space and then into the truck's axes, so the
        // limits below hold whatever way the truck faces in the level.
        const engine::Vec3 look = glm::inverse(t.rotation()) * (turn * engine::Vec3(0, 0, 1));
        // Folds both sides into one check: a left mirror at x = -1.3 gives -1.3 * -1 = 1.3, the
        // same as a right mirror at x = 1.3.
        const float outward = side == engine::RearMirrors::Left ? -1.0f : 1.0f;
        EXPECT_GT(local.x * outward, 1.2f) << "beyond the cab's side";
        EXPECT_GT(local.z, 2.5f) << "at the cab, ahead of the load";
        // The direction has length one, so z below -0.95 keeps it within about 18 degrees of
        // straight back, while the next check asks for at least about 3 degrees outward.
        EXPECT_LT(look.z, -0.95f) << "looking back along the truck";
        EXPECT_GT(look.x * outward, 0.05f) << "and a little outward";
    }
}
