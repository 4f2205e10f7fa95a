// The wheels' rays are tested against the shapes gathered round them once per step; a
// ray inside the gathered bounds must find exactly what a walk of the whole world finds.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "physics_fixture.h"
#include "platform/physics/ray_query.h"

namespace haulroad_test {
namespace {

using engine::Vec3;

// Solid objects only, as the wheels see them.
struct SolidOnly : engine::RayFilter {
    bool accept(const btCollisionObject& o) const override {
        return !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
};

TEST_F(PhysicsFixture, ARayInAGatheredNeighbourhoodHitsWhatTheWholeWorldWalkHits) {
    // A strip of ground across a region border (x = 128), with kerbs, turned blocks, a
    // ball, a trigger and a body standing on it.
    box("Road", Vec3(128, -0.5f, 0), Vec3(40, 1, 8));
    for (int i = 0; i < 12; ++i) {
        auto* kerb = box("Kerb", Vec3(110.0f + 3.0f * i, 0.1f, i % 2 ? 3.5f : -3.5f),
                         Vec3(2.5f, 0.2f, 0.6f));
        kerb->transform().setEulerAngles(Vec3(0, 15.0f * i, i % 3 ? 0.0f : 8.0f));
    }
    engine::GameObject* ball = world.createObject("Ball");
    ball->transform().setPosition(Vec3(125, 0.2f, 1));
    ball->addComponent<engine::SphereCollider>()->radius = 0.6f;
    box("Zone", Vec3(130, 0.5f, 0), Vec3(3, 1, 3), true);
    engine::GameObject* crate = box("Crate", Vec3(120, 0.5f, -1), Vec3(1.2f, 1, 1.2f));
    body(crate, 200);
    box("Far", Vec3(170, 0.5f, 0), Vec3(2, 1, 2));
    step();

    btCollisionWorld& bullet = physics->bulletWorld();
    const btVector3 lo(108, -0.6f, -4.5f), hi(150, 1.2f, 4.5f);
    engine::RayNeighbourhood near;
    engine::RayStack stack;
    const SolidOnly filter;
    const int group = near.gather(bullet, lo, hi, filter, stack);
    // The road, the twelve kerbs, the ball and the crate; not the far box nor the zone.
    EXPECT_EQ(near.pieceCount(group), 15);

    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Short, mostly downward rays (a wheel's) spread over the bounds.
        const float x = 108.5f + 0.1f * static_cast<float>(i);
        const float z = -4.0f + 8.0f * static_cast<float>((i * 37) % 100) / 100.0f;
        const float lean = 0.3f * static_cast<float>((i * 13) % 7 - 3) / 3.0f;
        const btVector3 from(x, 1.1f, z), to(x + lean, -0.5f, z - lean * 0.5f);
        SCOPED_TRACE(i);
        engine::RayQueryHit whole, gathered;
        const bool inWhole = engine::closestRayHit(bullet, from, to, filter, stack, whole);
        const bool inGathered = near.closestHit(group, from, to, filter, stack, gathered);
        ASSERT_EQ(inGathered, inWhole);
        if (!inWhole) continue;
        ++hits;
        EXPECT_EQ(gathered.object, whole.object);
        EXPECT_EQ(gathered.childIndex, whole.childIndex);
        EXPECT_FLOAT_EQ(gathered.fraction, whole.fraction);
        EXPECT_FLOAT_EQ(gathered.normal.dot(whole.normal), 1.0f);
    }
    EXPECT_GT(hits, 300) << "the rays reach the ground";

    // The filter asked per ray leaves out what it refuses (a wheel ignores its own body).
    struct NotTheCrate : SolidOnly {
        const btCollisionObject* crate = nullptr;
        bool accept(const btCollisionObject& o) const override {
            return &o != crate && SolidOnly::accept(o);
        }
    } notTheCrate;
    notTheCrate.crate = crate->getComponent<engine::RigidBody>()->bulletBody();
    engine::RayQueryHit hit;
    ASSERT_TRUE(near.closestHit(group, btVector3(120, 1.1f, -1), btVector3(120, -0.5f, -1),
                                notTheCrate, stack, hit));
    EXPECT_NE(hit.object, notTheCrate.crate);
    EXPECT_NEAR(hit.fraction * 1.6f, 1.1f, 1e-3f) << "it reaches the road under the crate";
}

} // namespace
} // namespace haulroad_test
