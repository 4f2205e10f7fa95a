#include <algorithm>
#include <functional>
#include <string>

#include "physics_fixture.h"

namespace haulroad_test {
namespace {

using engine::GameObject;
using engine::Vec3;

// A kinematic box slides along +X through a static 2 m trigger at the origin.
class TriggerTest : public PhysicsFixture {
  public:
    void SetUp() override {
        zone = box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
        zoneCalls = zone->addComponent<CallRecorder>();
        mover = box("Mover", Vec3(-3, 0, 0), Vec3(1, 1, 1));
        moverBody = body(mover, 100, true);
        moverHandle = mover;
        moverCalls = mover->addComponent<CallRecorder>();
        // The recorders are read after their objects may have been destroyed.
        keep = {zoneCalls->shared_from_this(), moverCalls->shared_from_this()};
    }
    // Moves the mover 0.1 m per step for `steps` steps.
    void slide(int steps) {
        for (int i = 0; i < steps; ++i) {
            // The mover may have been destroyed by a callback; its handle says so.
            if (GameObject* m = moverHandle.get()) m->transform().translate(Vec3(0.1f, 0, 0));
            step();
        }
    }
    GameObject* zone = nullptr;
    GameObject* mover = nullptr;
    engine::Ref<GameObject> moverHandle;
    std::vector<std::shared_ptr<engine::Component>> keep;
    engine::RigidBody* moverBody = nullptr;
    CallRecorder* zoneCalls = nullptr;
    CallRecorder* moverCalls = nullptr;
};

// enter, then a stay on every later step inside, then one exit.
void expectEnterStaysExit(const std::vector<std::string>& calls, const std::string& other,
                          int minStays) {
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "enter:" + other);
    EXPECT_EQ(calls.back(), "exit:" + other);
    for (std::size_t i = 1; i + 1 < calls.size(); ++i)
        EXPECT_EQ(calls[i], "stay:" + other) << "call " << i;
    EXPECT_GE(static_cast<int>(calls.size()) - 2, minStays);
}

TEST_F(TriggerTest, PassingThroughEntersStaysEachStepAndExitsOnBothSides) {
    slide(60);
    expectEnterStaysExit(zoneCalls->calls, "Mover", 25);
    expectEnterStaysExit(moverCalls->calls, "Zone", 25);
    EXPECT_EQ(zoneCalls->calls.size(), moverCalls->calls.size());
}

TEST_F(TriggerTest, StayComesOncePerPhysicsStepNotPerFrame) {
    slide(25); // inside now
    const int before = zoneCalls->count("stay:Mover");
    // One frame of four physics steps.
    world.frame(4 * engine::GameTime::kFixedStep);
    EXPECT_EQ(zoneCalls->count("stay:Mover") - before, 4);
    // A paused frame steps nothing.
    world.time().setTimeScale(0);
    world.frame(0.1f);
    EXPECT_EQ(zoneCalls->count("stay:Mover") - before, 4);
}

// Listens for enters and exits only: once its empty stay ran it is not called for stays
// again, while its enters and exits and the stays of the recorder beside it go on.
class EnterExitCounter : public engine::Behaviour {
    HR_TYPE(EnterExitCounter, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<EnterExitCounter>&) {}
    int enters = 0, exits = 0;
    void onTriggerEnter(engine::Collider&) override { ++enters; }
    void onTriggerExit(engine::Collider&) override { ++exits; }
};

TEST_F(TriggerTest, AComponentThatDoesNotListenForStaysStillHearsEntersAndExits) {
    auto* counter = zone->addComponent<EnterExitCounter>();
    slide(60);
    EXPECT_FALSE(counter->hearsTriggerStay());
    EXPECT_TRUE(zoneCalls->hearsTriggerStay());
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(counter->exits, 1);
    expectEnterStaysExit(zoneCalls->calls, "Mover", 25);
}

struct LeaveCase {
    const char* name;
    std::function<void(TriggerTest&)> leave;
    bool zoneHearsExit;
    bool moverHearsExit;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingWithoutMovingSendsOneExit) {
    slide(25);
    ASSERT_EQ(zoneCalls->count("enter:Mover"), 1);
    GetParam().leave(*this);
    step(5);
    EXPECT_EQ(zoneCalls->count("exit:Mover"), GetParam().zoneHearsExit ? 1 : 0);
    EXPECT_EQ(moverCalls->count("exit:Zone"), GetParam().moverHearsExit ? 1 : 0);
    // Nothing after the exit.
    if (GetParam().zoneHearsExit) {
        EXPECT_EQ(zoneCalls->calls.back(), "exit:Mover");
    }
    if (GetParam().moverHearsExit) {
        EXPECT_EQ(moverCalls->calls.back(), "exit:Zone");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerLeaveTest,
    ::testing::Values(
        // The deactivated object hears nothing: its behaviours are off.
        LeaveCase{"DeactivateMover", [](TriggerTest& t) { t.mover->setActive(false); }, true,
                  false},
        LeaveCase{"DestroyMover", [](TriggerTest& t) { t.world.destroy(t.mover); }, true, false},
        // Only the collider goes: the mover's behaviours are still live and hear it.
        LeaveCase{
            "DisableMoverCollider",
            [](TriggerTest& t) { t.mover->getComponent<engine::BoxCollider>()->setEnabled(false); },
            true, true},
        LeaveCase{"DeactivateZone", [](TriggerTest& t) { t.zone->setActive(false); }, false, true},
        // A resting body meets nothing: what it was inside ends for both sides.
        LeaveCase{"RestMoverBody", [](TriggerTest& t) { t.moverBody->resting = true; }, true, true},
        LeaveCase{"DestroyBodyKeepsColliderStatic",
                  // Without its body the collider is static; static meets no static trigger.
                  [](TriggerTest& t) { t.world.destroy(t.moverBody); }, true, true}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ARestingKinematicBodyMeetsNothingUntilWokenThenMeetsWhatIsWhereItIs) {
    moverBody->resting = true;
    slide(25); // inside the zone now, unseen
    EXPECT_TRUE(zoneCalls->calls.empty());
    EXPECT_TRUE(moverCalls->calls.empty());
    // Rays pass it by too: where it is now, and where it fell asleep (no ghost left there).
    const Vec3 above = mover->transform().position() + Vec3(0, 5, 0);
    EXPECT_FALSE(physics->raycast(above, Vec3(0, -1, 0), 10));
    EXPECT_FALSE(physics->raycast(Vec3(-3, 5, 0), Vec3(0, -1, 0), 10));
    moverBody->resting = false;
    step();
    ASSERT_EQ(zoneCalls->calls, std::vector<std::string>{"enter:Mover"});
    // Awake, a ray finds it where its transform put it, not where it fell asleep.
    const auto hit =
        physics->raycast(mover->transform().position() + Vec3(0, 5, 0), Vec3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), mover);
    slide(60);
    expectEnterStaysExit(zoneCalls->calls, "Mover", 5);
}

TEST_F(TriggerTest, ADynamicBodyTakesNoRest) {
    GameObject* crate = box("Crate", Vec3(10, 5, 0), Vec3(1, 1, 1));
    engine::RigidBody* b = body(crate, 10);
    b->resting = true;
    step(30);
    EXPECT_LT(crate->transform().position().y, 4.0f) << "still falls";
}

TEST_F(TriggerTest, DeactivatingInsideSendsTheExitAtOnce) {
    slide(25);
    mover->setActive(false);
    EXPECT_EQ(zoneCalls->calls.back(), "exit:Mover");
}

TEST_F(TriggerTest, ReactivatingInsideEntersAgain) {
    slide(25);
    mover->setActive(false);
    step(2);
    mover->setActive(true);
    step(2);
    EXPECT_EQ(zoneCalls->count("enter:Mover"), 2);
    EXPECT_EQ(zoneCalls->count("exit:Mover"), 1);
}

TEST_F(TriggerTest, AnEnterCallbackMayDestroyTheOtherObject) {
    zoneCalls->onEnter = [this](engine::Collider& other) { world.destroy(other.gameObject()); };
    slide(40);
    EXPECT_EQ(zoneCalls->count("enter:Mover"), 1);
    EXPECT_EQ(zoneCalls->count("exit:Mover"), 1);
    EXPECT_EQ(zoneCalls->count("stay:Mover"), 0);
    EXPECT_TRUE(world.find("Mover") == nullptr);
}

TEST_F(TriggerTest, AnEnterCallbackMayDeactivateItsOwnObject) {
    zoneCalls->onEnter = [this](engine::Collider&) { zone->setActive(false); };
    slide(40);
    EXPECT_EQ(zoneCalls->calls, std::vector<std::string>{"enter:Mover"});
    // The zone went before the mover heard of it: never an exit without an enter.
    EXPECT_TRUE(moverCalls->calls.empty());
}

TEST_F(PhysicsFixture, ChildCollidersKeepTheirTagAndReportToTheBody) {
    GameObject* zone = box("Coupler", Vec3(0, 0, 0), Vec3(1, 1, 1), true);
    auto* zoneCalls = zone->addComponent<CallRecorder>();
    GameObject* truck = box("Truck", Vec3(-4, 0, 0), Vec3(2, 1, 1));
    body(truck, 1000, true);
    auto* truckCalls = truck->addComponent<CallRecorder>();
    GameObject* hitch =
        box("Hitch", Vec3(1.5f, 0, 0), Vec3(0.4f, 0.4f, 0.4f), false, &truck->transform());
    hitch->setTag("Joint_01");
    for (int i = 0; i < 20; ++i) {
        truck->transform().translate(Vec3(0.1f, 0, 0));
        step();
    }
    // The hitch reaches the coupler first, and alone.
    ASSERT_FALSE(zoneCalls->calls.empty());
    EXPECT_EQ(zoneCalls->calls.front(), "enter:Hitch");
    EXPECT_EQ(zoneCalls->otherTags.front(), "Joint_01");
    EXPECT_EQ(zoneCalls->count("enter:Truck"), 0);
    // The body's own object hears about its child collider.
    EXPECT_EQ(truckCalls->count("enter:Coupler"), 1);
}

TEST_F(PhysicsFixture, ACompoundEntersOncePerColliderWhateverTheContactPoints) {
    GameObject* zone = box("Zone", Vec3(0, 0, 0), Vec3(6, 6, 6), true);
    auto* zoneCalls = zone->addComponent<CallRecorder>();
    GameObject* truck = box("Cab", Vec3(-8, 0, 0), Vec3(1, 1, 1));
    body(truck, 1000, true);
    box("Bed", Vec3(-1.2f, 0, 0), Vec3(1, 1, 1), false, &truck->transform());
    for (int i = 0; i < 60; ++i) {
        truck->transform().translate(Vec3(0.1f, 0, 0));
        step();
    }
    EXPECT_EQ(zoneCalls->count("enter:Cab"), 1);
    EXPECT_EQ(zoneCalls->count("enter:Bed"), 1);
    EXPECT_EQ(zoneCalls->count("exit:Cab"), 0);
    // One stay per collider per step, never more.
    const int stays = zoneCalls->count("stay:Cab");
    EXPECT_GT(stays, 10);
    step();
    EXPECT_EQ(zoneCalls->count("stay:Cab"), stays + 1);
}

TEST_F(PhysicsFixture, ContactEntersOnceOnBothSidesWithTheOtherCollider) {
    GameObject* ground = box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto* groundCalls = ground->addComponent<CallRecorder>();
    GameObject* crate = box("Crate", Vec3(0, 2, 0), Vec3(1, 1, 1));
    body(crate, 10);
    auto* crateCalls = crate->addComponent<CallRecorder>();
    step(300); // it lands, bounces a little and rests: still one contact
    EXPECT_EQ(crateCalls->count("contact:Ground"), 1);
    EXPECT_EQ(groundCalls->count("contact:Crate"), 1);
    EXPECT_GT(crateCalls->lastContact.normal.y, 0.9f); // points toward the crate
    // Measured before the solver stopped it: the ground comes up at the falling crate.
    EXPECT_GT(crateCalls->lastContact.relativeVelocity.y, 4.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsFixture, TwoStaticCollidersNeverReport) {
    GameObject* zone = box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zoneCalls = zone->addComponent<CallRecorder>();
    box("Wall", Vec3(0, 0, 0), Vec3(1, 1, 1));
    step(5);
    EXPECT_TRUE(zoneCalls->calls.empty());
}

} // namespace
} // namespace haulroad_test

namespace haulroad_test {
namespace {

TEST_F(TriggerTest, ABodyFrozenInsideATriggerStaysInside) {
    moverBody->isKinematic = false;
    moverBody->useGravity = false;
    slide(25);
    ASSERT_EQ(zoneCalls->count("enter:Mover"), 1);
    // As a destination freezes the truck that drove in: no exit, the stays go on.
    moverBody->isKinematic = true;
    step(5);
    moverBody->isKinematic = false;
    step(5);
    EXPECT_EQ(zoneCalls->count("exit:Mover"), 0);
    EXPECT_EQ(zoneCalls->count("enter:Mover"), 1);
    EXPECT_EQ(zoneCalls->calls.back(), "stay:Mover");
}

TEST_F(TriggerTest, ARidingTriggerMeetsAStaticTrigger) {
    // A trigger on a moving body (a coupling point) entering a standing trigger.
    mover->getComponent<engine::BoxCollider>()->isTrigger = true;
    slide(60);
    expectEnterStaysExit(zoneCalls->calls, "Mover", 25);
}

// A bus with three seat triggers along it drives past a standing passenger: each seat
// hears the passenger on its own, front seat first, and the passenger hears each seat.
class RidingTriggersTest : public PhysicsFixture {
  public:
    void SetUp() override {
        bus = box("Bus", Vec3(5, 0, 0), Vec3(0.5f, 0.5f, 0.5f));
        body(bus, 1000, true);
        for (int i = 0; i < 3; ++i) {
            GameObject* seat = box("Seat" + std::to_string(i + 1), Vec3(-2.0f * float(i), 2, 0),
                                   Vec3(1, 1, 1), true, &bus->transform());
            // One of them meets the static solids too: it rides in the other group.
            seat->getComponent<engine::BoxCollider>()->ignoreStaticColliders = i != 1;
            seats.push_back(seat->addComponent<CallRecorder>());
        }
        GameObject* man = world.createObject("Man");
        man->transform().setPosition(Vec3(10, 2, 0));
        body(man, 1, true, false);
        passenger = box("Passenger", Vec3(0, 0, 0), Vec3(0.3f, 1, 0.3f), true, &man->transform());
        passengerCalls = passenger->addComponent<CallRecorder>();
    }
    void drive(int steps) {
        for (int i = 0; i < steps; ++i) {
            bus->transform().translate(Vec3(0.1f, 0, 0));
            step();
        }
    }
    int firstCall(const std::string& call) const {
        const auto& calls = passengerCalls->calls;
        return static_cast<int>(std::find(calls.begin(), calls.end(), call) - calls.begin());
    }
    GameObject* bus = nullptr;
    GameObject* passenger = nullptr;
    std::vector<CallRecorder*> seats;
    CallRecorder* passengerCalls = nullptr;
};

TEST_F(RidingTriggersTest, EachSeatHearsThePassengerOnItsOwn) {
    drive(110); // 11 m: the last seat has passed it
    for (CallRecorder* seat : seats)
        expectEnterStaysExit(seat->calls, "Passenger", 5);
    for (const char* name : {"Seat1", "Seat2", "Seat3"}) {
        EXPECT_EQ(passengerCalls->count(std::string("enter:") + name), 1) << name;
        EXPECT_EQ(passengerCalls->count(std::string("exit:") + name), 1) << name;
    }
    EXPECT_LT(firstCall("enter:Seat1"), firstCall("enter:Seat2"));
    EXPECT_LT(firstCall("enter:Seat2"), firstCall("enter:Seat3"));
}

TEST_F(RidingTriggersTest, SwitchingOneSeatOffLeavesItsNeighboursPairsAlone) {
    // Seat 1 and a long bench in the same group both over the passenger.
    bus->transform().setPosition(Vec3(10.3f, 0, 0));
    GameObject* wide = box("Bench", Vec3(-1, 2, 0), Vec3(3, 1, 1), true, &bus->transform());
    wide->getComponent<engine::BoxCollider>()->ignoreStaticColliders = true;
    auto* bench = wide->addComponent<CallRecorder>();
    step(3);
    ASSERT_EQ(seats[0]->count("enter:Passenger"), 1);
    ASSERT_EQ(bench->count("enter:Passenger"), 1);
    seats[0]->gameObject()->getComponent<engine::BoxCollider>()->setEnabled(false);
    EXPECT_EQ(passengerCalls->count("exit:Seat1"), 1) << "at once";
    step(3);
    EXPECT_EQ(passengerCalls->count("exit:Seat1"), 1);
    // The bench shares the seat's Bullet object, rebuilt without the seat: its pair
    // goes on as before, no exit and no second enter.
    EXPECT_EQ(bench->count("enter:Passenger"), 1);
    EXPECT_EQ(bench->count("exit:Passenger"), 0);
    EXPECT_EQ(bench->calls.back(), "stay:Passenger");
    EXPECT_EQ(passengerCalls->count("enter:Bench"), 1);
    // Back on, the seat is a new arrival.
    seats[0]->gameObject()->getComponent<engine::BoxCollider>()->setEnabled(true);
    step(2);
    EXPECT_EQ(passengerCalls->count("enter:Seat1"), 2);
}

TEST_F(RidingTriggersTest, ADestroyedPassengerLeavesEverySeatItWasIn) {
    bus->transform().setPosition(Vec3(10.3f, 0, 0));
    step(3);
    ASSERT_EQ(seats[0]->count("enter:Passenger"), 1);
    world.destroy(&passenger->transform().parent()->gameObject());
    step(2);
    EXPECT_EQ(seats[0]->count("exit:Passenger"), 1);
    EXPECT_EQ(seats[0]->calls.back(), "exit:Passenger");
    drive(60); // where seat 3 would have met it
    EXPECT_EQ(seats[2]->count("enter:Passenger"), 0);
}

} // namespace
} // namespace haulroad_test
