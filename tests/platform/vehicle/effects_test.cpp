// What the tyres and the engine leave behind: dust only off dusty ground, black marks
// and smoke where the brakes are stood on hard, nothing from a gentle drive, and exhaust
// smoke that follows the throttle and the body whose pipes are shown.
#include <gtest/gtest.h>

#include <memory>

#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/skid_marks.h"
#include "platform/vehicle/vehicle_effects.h"
#include "truck_fixture.h"

namespace haulroad_test {
namespace {

// Builds a particle system that emits nothing by itself, so whatever it holds was put there by the
// effects under test. The object is inactive while the fields are set, so that playOnAwake is
// already false when it becomes active.
engine::ParticleSystem* quietSystem(engine::World& world, const char* name) {
    GameObject* o = world.createObject(name);
    o->setActive(false);
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->lifetime = 30; // nothing dies during a test: every puff is counted
    ps->maxParticles = 100000;
    o->setActive(true);
    return ps;
}

// A truck on its test ground with dust, smoke and skid marks wired to its effects. The world
// inside t owns the objects, and the pointers are valid as long as it lives.
struct EffectsRun {
    TruckWorld t;
    engine::VehicleEffects* fx = nullptr;
    engine::ParticleSystem *dust = nullptr, *smoke = nullptr;
    engine::SkidMarks* marks = nullptr;

    /// The ground's material says how dusty it is (none: no renderer at all).
    explicit EffectsRun(float groundDust = -1) {
        // A negative value leaves the ground without a renderer, while 0 gives it a material that
        // says it has no dust. These are two separate ways to be firm ground.
        if (groundDust >= 0) {
            auto material = std::make_shared<engine::Material>();
            material->setFloat("dust", groundDust);
            auto* r = t.world.find("Ground")->addComponent<engine::MeshRenderer>();
            r->sharedMaterial = material;
        }
        dust = quietSystem(t.world, "Dust");
        smoke = quietSystem(t.world, "TyreSmoke");
        marks = t.world.createObject("Marks")->addComponent<engine::SkidMarks>();
        // Far above what a short run lays, so the cap does not distort the counts.
        marks->maxStrips = 5000;
        fx = t.truck->addComponent<engine::VehicleEffects>();
        fx->dust = dust;
        fx->tyreSmoke = smoke;
        fx->skidMarks = marks;
        // Lets the truck come to rest on its wheels before a test starts to drive.
        t.settle();
    }
    /// Pulls away for `seconds` at full throttle, then holds `brake` for two seconds.
    void driveThenBrake(float seconds, float throttle, float brake) {
        t.setAxes(throttle);
        t.run(seconds);
        // The throttle goes to 0 in the same call that applies the brake, so the two are not held
        // together.
        t.setAxes(0, brake);
        t.run(2.0f);
    }
};

struct GroundCase {
    // Passed to EffectsRun as it is, so -1 means ground without a renderer.
    float dust;
    bool throwsDust;
};

TEST(VehicleEffects, DustRisesOnlyFromDustyGround) {
    for (const GroundCase c : {GroundCase{1.0f, true}, GroundCase{0.5f, true},
                               GroundCase{0.0f, false}, GroundCase{-1.0f, false}}) {
        EffectsRun r(c.dust);
        r.t.setAxes(1);
        int dustyFrames = 0;
        // Stepped one fixed step at a time, because dustyWheels() tells about the current moment
        // and a single look at the end could miss dust along the way.
        for (int i = 0; i < 150; ++i) {
            r.t.run(engine::GameTime::kFixedStep);
            dustyFrames += r.fx->dustyWheels() > 0;
        }
        if (c.throwsDust) {
            EXPECT_GT(r.dust->particles().size(), 20u) << "dust " << c.dust;
            // More than a third of the 150 steps, so a brief puff at the start is not enough.
            EXPECT_GT(dustyFrames, 50) << "dust " << c.dust;
            // Thrown up behind the tyres, close to the ground.
            const engine::Particle& p = r.dust->particles().back();
            EXPECT_LT(p.position.y, 1.5f);
        } else {
            EXPECT_EQ(r.dust->particles().size(), 0u) << "dust " << c.dust;
            EXPECT_EQ(dustyFrames, 0) << "dust " << c.dust;
        }
    }
}

TEST(VehicleEffects, FullDustThrowsMoreThanALittle) {
    // Two separate worlds get the same three seconds of full throttle, so the ground is the one
    // difference between them. Five times the dust value must give more than twice the puffs.
    EffectsRun full(1.0f), little(0.2f);
    for (EffectsRun* r : {&full, &little}) {
        r->t.setAxes(1);
        r->t.run(3.0f);
    }
    EXPECT_GT(full.dust->particles().size(), 2 * little.dust->particles().size());
}

TEST(VehicleEffects, HardBrakingAtSpeedLaysMarksAlongThePathAndSmokes) {
    EffectsRun r;
    r.driveThenBrake(6.0f, 1, 1);
    // ASSERT, because the loop below would pass without checking anything if no strips had been
    // laid.
    ASSERT_GT(r.marks->count(), 4u);
    EXPECT_GT(r.smoke->particles().size(), 0u) << "firm ground smokes";
    EXPECT_EQ(r.dust->particles().size(), 0u);
    for (std::size_t i = 0; i < r.marks->count(); ++i) {
        const engine::SkidStrip& s = r.marks->strip(i);
        EXPECT_NEAR(s.from.y, 0.03f, 0.05f) << "on the ground, strip " << i;
        // The truck drives along +Z, so each strip has to end further along z than it began.
        EXPECT_GT(s.to.z, s.from.z) << "laid the way the truck went";
        EXPECT_LT(glm::length(s.to - s.from), 4.0f) << "no streak across the map";
    }
}

TEST(VehicleEffects, AGentleDriveAndStopLeaveNoMarks) {
    EffectsRun r;
    // About a third of the throttle and of the brake, which must stay below the point where the
    // tyres mark the ground.
    r.driveThenBrake(4.0f, 0.35f, 0.3f);
    EXPECT_EQ(r.marks->count(), 0u);
    EXPECT_EQ(r.smoke->particles().size(), 0u);
}

TEST(VehicleEffects, AMarkDoesNotStreakWhenTheTruckIsPutSomewhereElse) {
    EffectsRun r;
    r.t.setAxes(1);
    r.t.run(6.0f);
    r.t.setAxes(0, 1);
    r.t.run(0.5f);
    const std::size_t before = r.marks->count();
    // Makes sure that marks were being laid when the truck is moved. Otherwise there would be no
    // strip to stretch.
    ASSERT_GT(before, 0u);
    // Jumps 40 m sideways with the brake still on. A strip joining the old place to the new one
    // would be about 40 m long, far over the 4 m limit below.
    r.t.truck->transform().setPosition(r.t.truck->transform().position() + Vec3(40, 0, 0));
    r.t.run(0.5f);
    for (std::size_t i = 0; i < r.marks->count(); ++i)
        EXPECT_LT(glm::length(r.marks->strip(i).to - r.marks->strip(i).from), 4.0f) << i;
}

TEST(VehicleEffects, ExhaustThickensWithTheThrottleAndFollowsItsBody) {
    EffectsRun r;
    engine::ParticleSystem* pipeSmoke = quietSystem(r.t.world, "Stack");
    auto* pipe = r.t.world.createObject("Chassis")->addComponent<engine::MeshRenderer>();
    // Ties the smoke to the renderer of the body that carries the pipe, and that renderer decides
    // whether it may smoke.
    r.fx->exhausts.push_back({pipeSmoke, pipe});
    r.t.run(0.1f);
    EXPECT_TRUE(pipeSmoke->isEmitting());
    EXPECT_FLOAT_EQ(pipeSmoke->emissionRate, r.fx->exhaustIdleRate);
    const float idleAlpha = pipeSmoke->startColor.a;
    r.t.setAxes(1);
    r.t.run(0.5f);
    // 80 % instead of the full rate, so the check holds even if the rate is still climbing after
    // half a second.
    EXPECT_GT(pipeSmoke->emissionRate, 0.8f * r.fx->exhaustFullRate);
    EXPECT_GT(pipeSmoke->startColor.a, idleAlpha);
    // Another body swapped in: this body's pipes are not drawn and stop smoking.
    pipe->setEnabled(false);
    r.t.run(0.1f);
    EXPECT_FALSE(pipeSmoke->isEmitting());
    // The pipe is shown again before the engine goes off, so the engine is the one remaining
    // reason for the smoke to stop.
    pipe->setEnabled(true);
    r.t.vehicle->engineRunning = false;
    r.t.run(0.1f);
    EXPECT_FALSE(pipeSmoke->isEmitting()) << "an engine that is off makes no smoke";
}

} // namespace
} // namespace haulroad_test
