/*
 * Steps a ParticleSystem through world frames and checks how many particles live, how they move
 * and fade, and when emission starts and stops. ParticleFixture sets up a looping emitter of 50
 * particles per second, each living 2 s, in cycles of 1 s, and seconds() advances it in 0.02 s
 * frames. Expected counts follow from rate times time, limited by lifetime or by the cap. Later
 * tests compare two systems that differ only in how often particles() is called, and check that
 * emission leaves the world's random sequence untouched.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/media_types.h"
#include "platform/media/particle_system.h"

using namespace engine;

namespace {

struct ParticleFixture {
    World world;
    ParticleSystem* ps = nullptr;
    ParticleFixture() {
        registerMediaTypes(world);
        auto* o = world.createObject("Flame");
        // Stays inactive until the fields are set, so that playing on awake starts with these
        // values and not the defaults.
        o->setActive(false);
        ps = o->addComponent<ParticleSystem>();
        ps->emissionRate = 50;
        ps->lifetime = 2;
        ps->duration = 1;
        ps->loop = true;
        o->setActive(true); // plays on awake
    }
    void seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just under an
        // integer does not lose one: 1.1 s gives 55 frames.
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i)
            world.frame(0.02f);
    }
};

TEST(Particles, EmitAtTheirRateWhilePlaying) {
    ParticleFixture f;
    EXPECT_TRUE(f.ps->isEmitting());
    f.seconds(1);
    EXPECT_NEAR(static_cast<int>(f.ps->particles().size()), 50, 1);
    f.seconds(1);
    EXPECT_NEAR(static_cast<int>(f.ps->particles().size()), 100, 1)
        << "lifetime 2 s: none died yet";
    f.seconds(1);
    // Births and deaths balance at rate times lifetime, 50 * 2 = 100. The wider tolerance allows
    // for one frame's difference at either end.
    EXPECT_NEAR(static_cast<int>(f.ps->particles().size()), 100, 2) << "as many die as are born";
}

TEST(Particles, StopEndsEmissionAndTheLastParticlesFadeOut) {
    ParticleFixture f;
    f.seconds(1);
    f.ps->stop();
    std::size_t n = f.ps->particles().size();
    EXPECT_TRUE(f.ps->isPlaying()) << "still showing particles";
    f.seconds(1);
    EXPECT_LE(f.ps->particles().size(), n);
    // 2.1 s after stop(), longer than the 2 s lifetime, so even the youngest particle is gone.
    f.seconds(1.1f);
    EXPECT_TRUE(f.ps->particles().empty());
    EXPECT_FALSE(f.ps->isPlaying());
}

TEST(Particles, MoveFadeAndShrinkOverTheirLife) {
    ParticleFixture f;
    // Removes whatever the fixture's start produced and ends emission, so that the one from
    // emit(1) is the only particle measured.
    f.ps->clear();
    f.ps->stop();
    f.ps->speed = 4;
    f.ps->spreadDegrees = 0;
    f.ps->startSize = 1;
    f.ps->endSize = 0;
    f.ps->endColor = {1, 0, 0, 0};
    f.ps->gameObject()->transform().setPosition({0, 1, 0});
    f.ps->emit(1);
    // One second is half of the 2 s lifetime. At speed 4 the particle is 4 units along z, its size
    // is halfway from 1 to 0, and its alpha is halfway to 0.
    f.ps->simulate(1);
    ASSERT_EQ(f.ps->particles().size(), 1u);
    const Particle& p = f.ps->particles()[0];
    EXPECT_NEAR(p.position.z, 4, 1e-4) << "along the object's forward";
    EXPECT_NEAR(p.position.y, 1, 1e-4);
    EXPECT_NEAR(p.size, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
}

TEST(Particles, BurstPerCycleAndPlaybackTimeWraps) {
    ParticleFixture f;
    f.ps->clear();
    // With no steady emission the count consists of bursts alone.
    f.ps->emissionRate = 0;
    f.ps->burstCount = 30;
    f.ps->play();
    EXPECT_EQ(f.ps->particles().size(), 30u);
    f.seconds(0.6f);
    EXPECT_NEAR(f.ps->playbackTime(), 0.6f, 1e-3);
    // 1.2 s in total crosses the 1 s cycle once: a second burst makes 60, and playback time is
    // back near 0.2 s. No particle has reached its 2 s lifetime.
    f.seconds(0.6f);
    EXPECT_LT(f.ps->playbackTime(), 0.3f) << "a new cycle began";
    EXPECT_EQ(f.ps->particles().size(), 60u);
}

TEST(Particles, NonLoopingEffectStopsEmittingAfterItsDuration) {
    ParticleFixture f;
    f.ps->loop = false;
    f.ps->play();
    f.seconds(1.5f);
    EXPECT_FALSE(f.ps->isEmitting());
    std::size_t n = f.ps->particles().size();
    f.seconds(0.3f);
    // The oldest particle is about 1.8 s old, still under its lifetime, so an unchanged count
    // means that nothing was emitted.
    EXPECT_EQ(f.ps->particles().size(), n);
}

TEST(Particles, CapAndPauseAndHidingClears) {
    ParticleFixture f;
    f.ps->maxParticles = 20;
    // Uncapped, 2 s at 50 per second would give about 100.
    f.seconds(2);
    EXPECT_EQ(f.ps->particles().size(), 20u);
    f.world.time().setTimeScale(0);
    // auto copies the age; a reference would follow the particle and compare equal to itself.
    auto before = f.ps->particles()[0].age;
    f.seconds(1);
    EXPECT_EQ(f.ps->particles()[0].age, before) << "effects freeze while paused";
    f.ps->gameObject()->setActive(false);
    EXPECT_TRUE(f.ps->particles().empty());
}

// The particles' motion waits until someone looks; looked at every frame or only now and
// then, an effect must be the same to the bit: positions, speeds, ages, sizes, colours and
// which ones died, through changing frame steps, gravity and colours, puffs emitted between
// frames and a cap that is reached.
TEST(Particles, LookingOnlyNowAndThenGivesTheSameParticlesAsLookingEveryFrame) {
    struct Case {
        const char* name;
        int lookEvery; // frames between looks at the lazy one (0: only at the end)
        int maxParticles;
    };
    // About 90 * 0.7 = 63 particles are alive from steady emission, plus the puffs. A cap of 500
    // is therefore never reached, while 40 is reached early.
    for (const Case c : {Case{"looked at every 7th frame", 7, 500}, Case{"never looked at", 0, 500},
                         Case{"capped", 0, 40}, Case{"capped, looked at", 13, 40}}) {
        SCOPED_TRACE(c.name);
        World world;
        registerMediaTypes(world);
        ParticleSystem* systems[2] = {};
        // Both systems share one world and get the same settings, so they see identical frame
        // steps and differ only in when they are looked at. The loop variable is a reference to
        // the pointer so that the assignment fills the array.
        for (ParticleSystem*& ps : systems) {
            auto* o = world.createObject("Dust");
            o->setActive(false);
            ps = o->addComponent<ParticleSystem>();
            ps->emissionRate = 90;
            ps->lifetime = 0.7f;
            ps->speed = 3;
            ps->spreadDegrees = 60;
            ps->gravity = -4;
            ps->startSize = 0.3f;
            ps->endSize = 1.1f;
            ps->maxParticles = c.maxParticles;
            o->setActive(true);
        }
        ParticleSystem& eager = *systems[0];
        ParticleSystem& lazy = *systems[1];
        for (int frame = 0; frame < 400; ++frame) {
            for (ParticleSystem* ps : systems) {
                // What a driving effect does between frames: move, tint, puff.
                ps->transform().setPosition({frame * 0.1f, 0, 0});
                ps->startColor.a = 0.2f + 0.001f * float(frame % 300);
                // Changes gravity under particles already in flight. Motion that was put off must
                // use -4 for the frames before this one and 2 from here on.
                if (frame == 150) ps->gravity = 2;
                if (frame % 5 == 0) ps->emit(3);
                // Emission pauses from frame 250 to 320 while the puffs go on, so both kinds of
                // birth are compared separately and together.
                if (frame == 250) ps->stop();
                if (frame == 320) ps->play();
            }
            // Steps of uneven length: catching up in one large step would not give the same bits
            // as taking them one by one.
            world.frame(frame % 3 == 0 ? 1.0f / 30 : 1.0f / 60);
            (void)eager.particles();
            // The test for above 0 comes first and also keeps the modulo from dividing by zero.
            if (c.lookEvery > 0 && frame % c.lookEvery == 0) (void)lazy.particles();
        }
        const auto& a = eager.particles();
        const auto& b = lazy.particles();
        // Guards against a comparison that passes because there is nothing to compare. The equal
        // sizes required next keep b[i] in range.
        ASSERT_GT(a.size(), 10u);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].position, b[i].position);
            EXPECT_EQ(a[i].velocity, b[i].velocity);
            EXPECT_EQ(a[i].age, b[i].age);
            EXPECT_EQ(a[i].size, b[i].size);
            EXPECT_EQ(a[i].color, b[i].color);
        }
    }
}

TEST(Particles, AnEffectNobodyLooksAtForgetsItsDeadAndShowsNothingWhenLookedAtLater) {
    ParticleFixture f;
    f.ps->lifetime = 0.5f;
    f.seconds(1);
    f.ps->stop();
    f.seconds(30);
    // Asked before particles() is called, so the answer has to be right without a look to bring
    // the effect up to date.
    EXPECT_FALSE(f.ps->isPlaying());
    EXPECT_TRUE(f.ps->particles().empty());
    f.ps->play();
    f.seconds(0.2f);
    // 0.2 s at 50 per second gives 10.
    EXPECT_NEAR(static_cast<int>(f.ps->particles().size()), 10, 1) << "emits afresh";
}

TEST(Particles, OwnRandomSequenceLeavesTheGameRandomAlone) {
    World a, b;
    a.random().seed(7);
    b.random().seed(7);
    auto* ps = a.createObject("Sparks")->addComponent<ParticleSystem>();
    ps->spreadDegrees = 180;
    ps->emit(100);
    // Both generators start from the same seed, so their next values agree only if the 100 emitted
    // particles took nothing from a's sequence. The wide range makes a chance match unlikely.
    EXPECT_EQ(a.random().range(0, 1000000), b.random().range(0, 1000000));
}

} // namespace
