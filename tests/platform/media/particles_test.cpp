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
        o->setActive(false);
        ps = o->addComponent<ParticleSystem>();
        ps->emissionRate = 50;
        ps->lifetime = 2;
        ps->duration = 1;
        ps->loop = true;
        o->setActive(true); // plays on awake
    }
    void seconds(float s) {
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
    f.seconds(1.1f);
    EXPECT_TRUE(f.ps->particles().empty());
    EXPECT_FALSE(f.ps->isPlaying());
}

TEST(Particles, MoveFadeAndShrinkOverTheirLife) {
    ParticleFixture f;
    f.ps->clear();
    f.ps->stop();
    f.ps->speed = 4;
    f.ps->spreadDegrees = 0;
    f.ps->startSize = 1;
    f.ps->endSize = 0;
    f.ps->endColor = {1, 0, 0, 0};
    f.ps->gameObject()->transform().setPosition({0, 1, 0});
    f.ps->emit(1);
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
    f.ps->emissionRate = 0;
    f.ps->burstCount = 30;
    f.ps->play();
    EXPECT_EQ(f.ps->particles().size(), 30u);
    f.seconds(0.6f);
    EXPECT_NEAR(f.ps->playbackTime(), 0.6f, 1e-3);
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
    EXPECT_EQ(f.ps->particles().size(), n);
}

TEST(Particles, CapAndPauseAndHidingClears) {
    ParticleFixture f;
    f.ps->maxParticles = 20;
    f.seconds(2);
    EXPECT_EQ(f.ps->particles().size(), 20u);
    f.world.time().setTimeScale(0);
    auto before = f.ps->particles()[0].age;
    f.seconds(1);
    EXPECT_EQ(f.ps->particles()[0].age, before) << "effects freeze while paused";
    f.ps->gameObject()->setActive(false);
    EXPECT_TRUE(f.ps->particles().empty());
}

TEST(Particles, OwnRandomSequenceLeavesTheGameRandomAlone) {
    World a, b;
    a.random().seed(7);
    b.random().seed(7);
    auto* ps = a.createObject("Sparks")->addComponent<ParticleSystem>();
    ps->spreadDegrees = 180;
    ps->emit(100);
    EXPECT_EQ(a.random().range(0, 1000000), b.random().range(0, 1000000));
}

} // namespace
