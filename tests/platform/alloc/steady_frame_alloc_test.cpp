// A driving frame in steady state allocates nothing: a truck with its trailer on a road
// of static boxes, through a trigger that reports stays every step, with a HUD laid out
// every frame as the desktop does before drawing.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "platform/core/routine_frames.h"
#include "platform/core/world.h"
#include "platform/media/media_types.h"
#include "platform/media/particle_system.h"
#include "platform/media/skid_marks.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "platform/vehicle/truck_fixture.h"

namespace haulroad_test {
namespace {

/// Counts the trigger calls it hears, as a zone behaviour would.
class ZoneListener : public engine::Behaviour {
    HR_TYPE(ZoneListener, engine::Behaviour)
  public:
    static void reflect(engine::TypeBuilder<ZoneListener>&) {}
    int stays = 0;
    void onTriggerStay(engine::Collider&) override { ++stays; }
};

void addHud(engine::World& w) {
    engine::registerUiTypes(w);
    GameObject* canvas = w.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    for (int i = 0; i < 8; ++i) {
        GameObject* b = w.createObject("Button", &canvas->transform());
        b->addComponent<engine::RectTransform>()->pin({0.1f * float(i), 0.1f}, {0, 0}, {96, 96});
        b->addComponent<engine::Image>();
        b->addComponent<engine::Button>();
        GameObject* label = w.createObject("Label", &b->transform());
        label->addComponent<engine::RectTransform>()->stretch();
        label->addComponent<engine::Text>()->text = "Gas";
    }
}

TEST(SteadyFrame, DrivingThroughATriggerWithTheHudLaidOutAllocatesNothing) {
    TruckWorld t;
    t.addTrailer();
    for (int i = 0; i < 200; ++i) {
        GameObject* crate = t.world.createObject("Kerb");
        crate->transform().setPosition(Vec3(i % 2 ? 6.0f : -6.0f, 0.25f, 4.0f * float(i / 2)));
        crate->addComponent<engine::BoxCollider>()->size = Vec3(1, 0.5f, 3.5f);
    }
    GameObject* zone = t.world.createObject("Zone");
    zone->transform().setPosition(Vec3(0, 1.5f, 150));
    auto* volume = zone->addComponent<engine::BoxCollider>();
    volume->size = Vec3(8, 3, 400);
    volume->isTrigger = true;
    auto* listener = zone->addComponent<ZoneListener>();
    addHud(t.world);
    auto& ui = engine::uiSystem(t.world);

    t.settle();
    t.setAxes(1);
    auto frame = [&] {
        t.world.frame(engine::GameTime::kFixedStep);
        (void)ui.buildFrame();
    };
    for (int i = 0; i < 120; ++i) // under way, every list grown
        frame();
    ASSERT_GT(listener->stays, 0) << "the truck is in the zone";
    const int staysBefore = listener->stays;

    alloc_counter::start();
    for (int i = 0; i < 120; ++i)
        frame();
    const std::uint64_t allocations = alloc_counter::stop();

    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(listener->stays, staysBefore);
    EXPECT_GT(t.vehicle->speedKmh(), 10.0f) << "it was driving, not standing";
}

/// Allocations made over `frames` fixed-step frames of `world`.
std::uint64_t allocationsOverFrames(engine::World& world, int frames) {
    alloc_counter::start();
    for (int i = 0; i < frames; ++i)
        world.frame(engine::GameTime::kFixedStep);
    return alloc_counter::stop();
}

TEST(SteadyFrame, TheCounterSeesAnAllocation) {
    alloc_counter::start();
    void* p = ::operator new(64); // a call, not a new-expression: never elided
    const std::uint64_t n = alloc_counter::stop();
    ::operator delete(p);
    EXPECT_EQ(n, 1u);
}

/// A piece of an object's look, as a renderer would be.
class Piece : public engine::Behaviour {
    HR_TYPE(Piece, engine::Behaviour)
  public:
    static void reflect(engine::TypeBuilder<Piece>&) {}
};

/// Every frame, what a level's behaviours do at their busiest moments: a routine started
/// (a parking countdown), a delayed call asked for, an object with children destroyed (a
/// passenger walking off), the pieces under an object gathered (an arrow hiding).
class BusyBehaviour : public engine::Behaviour {
    HR_TYPE(BusyBehaviour, engine::Behaviour)
  public:
    static void reflect(engine::TypeBuilder<BusyBehaviour>& t) {
        t.op("ping", &BusyBehaviour::ping);
    }
    std::vector<GameObject*> leavers;
    std::vector<Piece*> found;
    int pings = 0, routinesDone = 0;
    void update() override {
        startRoutine(countdown());
        invoke("ping", 0.0f);
        if (!leavers.empty()) {
            // Every other one a moment later, as a passenger fades out.
            world().destroy(leavers.back(), leavers.size() % 2 ? 0.0f : 0.02f);
            leavers.pop_back();
        }
        found.clear();
        gameObject()->getComponentsInChildren(found);
    }
    void ping() { ++pings; }

  private:
    engine::Routine countdown() {
        co_await engine::nextFrame();
        co_await engine::waitSeconds(0.05f);
        ++routinesDone;
    }
};

TEST(SteadyFrame, RoutinesDelayedCallsAndDestroyedObjectsAllocateNothingOnceWarm) {
    engine::World world;
    world.types().add<BusyBehaviour>();
    world.types().add<Piece>();
    GameObject* host = world.createObject("Host");
    for (int i = 0; i < 4; ++i)
        world.createObject("Piece", &host->transform())->addComponent<Piece>();
    auto* busy = host->addComponent<BusyBehaviour>();
    for (int i = 0; i < 400; ++i) {
        GameObject* leaver = world.createObject("Leaver");
        world.createObject("Legs", &leaver->transform())
            ->addComponent<BusyBehaviour>()
            ->setEnabled(false);
        busy->leavers.push_back(leaver);
    }
    const float dt = engine::GameTime::kFixedStep;
    for (int i = 0; i < 60; ++i)
        world.frame(dt);

    const std::uint64_t allocations = allocationsOverFrames(world, 200);

    // Under the address sanitizer routine frames are not kept (one new frame per routine
    // started); everything else must still allocate nothing.
    const std::uint64_t routineFrames = engine::routine_frames::pooling() ? 0u : 200u;
    EXPECT_EQ(allocations, routineFrames);
    EXPECT_GT(busy->routinesDone, 200);
    EXPECT_GT(busy->pings, 200);
    EXPECT_EQ(busy->found.size(), 4u);
    EXPECT_EQ(busy->leavers.size(), 400u - 260u) << "one left every frame";
}

/// A parking place's countdown as the game runs it: while the vehicle stands in the
/// place, every frame starts a new three-second routine and asks for two delayed calls,
/// so a couple of hundred of each are waiting at once.
class CountdownBehaviour : public engine::Behaviour {
    HR_TYPE(CountdownBehaviour, engine::Behaviour)
  public:
    static void reflect(engine::TypeBuilder<CountdownBehaviour>& t) {
        t.op("settle", &CountdownBehaviour::settle).op("finish", &CountdownBehaviour::finish);
    }
    int settles = 0, finishes = 0, checks = 0;
    void update() override {
        startRoutine(finalCheck());
        invoke("settle", 1.0f);
        invoke("finish", 3.0f);
    }
    void settle() { ++settles; }
    void finish() { ++finishes; }

  private:
    engine::Routine finalCheck() {
        co_await engine::waitSeconds(3.0f);
        ++checks;
    }
};

TEST(SteadyFrame, HundredsOfWaitingRoutinesAndCallsAllocateNothingOnceTheFirstRan) {
    engine::World world;
    world.types().add<CountdownBehaviour>();
    auto* countdown = world.createObject("Parking")->addComponent<CountdownBehaviour>();
    const float dt = engine::GameTime::kFixedStep;
    world.frame(dt); // the first routine and call make the scheduler ready

    const std::uint64_t allocations = allocationsOverFrames(world, 400);

    const std::uint64_t routineFrames = engine::routine_frames::pooling() ? 0u : 400u;
    EXPECT_EQ(allocations, routineFrames);
    EXPECT_GE(world.scheduler().routineCount(), 140u) << "three seconds of them wait at once";
    EXPECT_GT(countdown->checks, 200);
    EXPECT_GT(countdown->settles, 300);
    EXPECT_GT(countdown->finishes, 200);
}

// Effects first shown in the middle of a level (the fireworks at the destination, the
// first skid): their lists come with the scene, so the frame that shows them and the
// frames after, while nobody looks at the particles and their steps pile up, allocate
// nothing.
TEST(SteadyFrame, AnEffectFirstShownMidLevelAllocatesNothing) {
    engine::World world;
    engine::registerMediaTypes(world);
    GameObject* goal = world.createUnbuilt("Goal");
    GameObject* fireworks = world.createUnbuilt("Fireworks", &goal->transform());
    auto* burst = fireworks->addComponent<engine::ParticleSystem>();
    burst->burstCount = 80;
    burst->emissionRate = 40;
    burst->lifetime = 3;
    burst->loop = true;
    burst->maxParticles = 300;
    auto* marks = goal->addComponent<engine::SkidMarks>();
    fireworks->setActive(false);
    world.activateBuilt({goal});
    const float dt = engine::GameTime::kFixedStep;
    for (int i = 0; i < 60; ++i)
        world.frame(dt);
    ASSERT_TRUE(burst->particles().empty()) << "not shown yet";

    alloc_counter::start();
    fireworks->setActive(true);
    for (int i = 0; i < 700; ++i) {
        if (i % 4 == 0)
            marks->add(Vec3(0, 0, 0.5f * float(i)), Vec3(0, 0, 0.5f * float(i + 4)), 0.3f, 1);
        world.frame(dt);
    }
    const std::uint64_t allocations = alloc_counter::stop();

    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(burst->particles().size(), 80u) << "it did burst and emit";
    EXPECT_GT(marks->count(), 100u);
}

/// Asks for delayed calls by names too long for a string's inner room, as the bus stop's
/// camera call is.
class LongNamedCalls : public engine::Behaviour {
    HR_TYPE(LongNamedCalls, engine::Behaviour)
  public:
    static void reflect(engine::TypeBuilder<LongNamedCalls>& t) {
        t.op("getActionCameraWhenTheBusStops", &LongNamedCalls::later);
    }
    int calls = 0, frames = 0;
    void update() override {
        invoke("getActionCameraWhenTheBusStops", 0.1f);
        // Now and then the waiting ones are called off, as a stop left early does.
        if (++frames % 50 == 0 && isInvoking("getActionCameraWhenTheBusStops"))
            cancelInvoke("getActionCameraWhenTheBusStops");
    }
    void later() { ++calls; }
};

TEST(SteadyFrame, DelayedCallsWithLongNamesAllocateNothing) {
    engine::World world;
    world.types().add<LongNamedCalls>();
    auto* caller = world.createObject("Stop")->addComponent<LongNamedCalls>();
    const float dt = engine::GameTime::kFixedStep;
    for (int i = 0; i < 30; ++i)
        world.frame(dt);

    const std::uint64_t allocations = allocationsOverFrames(world, 200);

    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(caller->calls, 150);
    EXPECT_LT(caller->calls, 215) << "the called-off ones were not called";
}

// Passengers walking off: each a body with a collider and a trigger of its own, taken
// out of the world in the middle of a level, one every few frames.
TEST(SteadyFrame, DestroyingBodiesWithTheirCollidersAllocatesNothing) {
    engine::World world;
    engine::registerPhysicsTypes(world);
    GameObject* ground = world.createObject("Ground");
    ground->addComponent<engine::BoxCollider>()->size = Vec3(200, 1, 200);
    std::vector<GameObject*> passengers;
    for (int i = 0; i < 40; ++i) {
        GameObject* man = world.createObject("Man");
        man->setTag("pick");
        man->transform().setPosition(Vec3(2.0f * float(i % 8), 1.5f, 2.0f * float(i / 8)));
        man->addComponent<engine::BoxCollider>()->size = Vec3(0.5f, 1.8f, 0.5f);
        man->addComponent<engine::RigidBody>()->mass = 70;
        GameObject* reach = world.createObject("Reach", &man->transform());
        auto* zone = reach->addComponent<engine::BoxCollider>();
        zone->size = Vec3(1.5f, 1, 1.5f);
        zone->isTrigger = true;
        passengers.push_back(man);
    }
    const float dt = engine::GameTime::kFixedStep;
    for (int i = 0; i < 30; ++i)
        world.frame(dt);
    world.destroy(passengers.back()); // the first one grows what it needs
    passengers.pop_back();
    world.frame(dt);

    alloc_counter::start();
    for (int i = 0; i < 120; ++i) {
        if (i % 4 == 0 && !passengers.empty()) {
            world.destroy(passengers.back());
            passengers.pop_back();
        }
        world.frame(dt);
    }
    const std::uint64_t allocations = alloc_counter::stop();

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(passengers.size(), 9u);
    EXPECT_EQ(world.findObjectsWithTag("pick").size(), 9u) << "the others are gone";
}

} // namespace
} // namespace haulroad_test
