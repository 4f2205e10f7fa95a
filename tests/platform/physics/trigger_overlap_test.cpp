// A trigger's box against a box is only asked whether they overlap: the answer must be
// the one Bullet's full box-box test gives (it reports points exactly while they do).
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <btBulletCollisionCommon.h>
#include <random>

#include "platform/physics/trigger_dispatcher.h"

namespace haulroad_test {
namespace {

struct PointCounter : btDiscreteCollisionDetectorInterface::Result {
    int points = 0;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar) override { ++points; }
};

bool bulletSaysTheyTouch(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                         const btTransform& tb) {
    btBoxBoxDetector detector(&a, &b);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    PointCounter counter;
    detector.getClosestPoints(input, counter, nullptr);
    return counter.points > 0;
}

btTransform pose(btVector3 at, btVector3 axis = {0, 1, 0}, btScalar angle = 0) {
    return btTransform(btQuaternion(axis.normalized(), angle), at);
}

struct Case {
    const char* what;
    btVector3 halfA, halfB;
    btTransform a, b;
    btScalar separation; // expected, to 1e-4
};

TEST(BoxSeparation, GivesTheGapOrTheDepthAlongTheAxisThatDecides) {
    const btScalar quarter = SIMD_PI / 4;
    const Case cases[] = {
        {"apart along x", {1, 1, 1}, {0.5f, 0.5f, 0.5f}, pose({0, 0, 0}), pose({2, 0, 0}), 0.5f},
        {"overlapping along y", {1, 1, 1}, {1, 1, 1}, pose({0, 0, 0}), pose({0, 1.5f, 0}), -0.5f},
        {"face to face", {1, 1, 1}, {1, 1, 1}, pose({0, 0, 0}), pose({0, 0, 2}), 0},
        {"one inside the other",
         {2, 2, 2},
         {0.5f, 0.5f, 0.5f},
         pose({0, 0, 0}),
         pose({0.2f, 0, 0}),
         -2.3f},
        // A corner turned toward a face: its reach along x is half the diagonal.
        {"turned corner, apart",
         {1, 1, 1},
         {1, 1, 1},
         pose({0, 0, 0}),
         pose({2.5f, 0, 0}, {0, 0, 1}, quarter),
         2.5f - 1 - std::sqrt(btScalar(2))},
        {"turned corner, in",
         {1, 1, 1},
         {1, 1, 1},
         pose({0, 0, 0}),
         pose({2.3f, 0, 0}, {0, 0, 1}, quarter),
         2.3f - 1 - std::sqrt(btScalar(2))},
    };
    for (const Case& c : cases) {
        btVector3 normal;
        EXPECT_NEAR(engine::boxSeparation(c.a, c.halfA, c.b, c.halfB, normal), c.separation, 1e-4f)
            << c.what;
    }
}

TEST(BoxSeparation, TheNormalPointsFromBTowardA) {
    btVector3 normal;
    engine::boxSeparation(pose({0, 0, 0}), {1, 1, 1}, pose({0, 1.5f, 0}), {1, 1, 1}, normal);
    EXPECT_NEAR(normal.y(), -1, 1e-5f);
    engine::boxSeparation(pose({0, 0, 0}), {1, 1, 1}, pose({-1.8f, 0, 0}), {1, 1, 1}, normal);
    EXPECT_NEAR(normal.x(), 1, 1e-5f);
}

// Random sizes, places and turns: edge-to-edge cases among them, which only the crossed
// axes decide.
TEST(BoxSeparation, AgreesWithBulletsBoxTestOnRandomPoses) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(0.1f, 2.0f), at(-2.5f, 2.5f), unit(-1, 1),
        angle(0, 2 * SIMD_PI);
    int apart = 0, touching = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 halfA(size(rng), size(rng), size(rng)),
            halfB(size(rng), size(rng), size(rng));
        const btTransform a =
            pose({at(rng), at(rng), at(rng)}, {unit(rng), unit(rng), 1}, angle(rng));
        const btTransform b =
            pose({at(rng), at(rng), at(rng)}, {1, unit(rng), unit(rng)}, angle(rng));
        btVector3 normal;
        const btScalar separation = engine::boxSeparation(a, halfA, b, halfB, normal);
        if (std::fabs(separation) < 1e-3f) continue; // a hair from touching: either answer
        const btBoxShape boxA(halfA), boxB(halfB);
        EXPECT_EQ(separation <= 0, bulletSaysTheyTouch(boxA, a, boxB, b)) << "pose " << i;
        (separation <= 0 ? touching : apart) += 1;
    }
    // Both answers were put to the test.
    EXPECT_GT(apart, 500);
    EXPECT_GT(touching, 500);
}

} // namespace
} // namespace haulroad_test
