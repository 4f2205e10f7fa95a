// A mover meeting a region of merged static colliders: the contacts are the ones Bullet's
// own compound algorithms make, step for step, while child pairs are kept between
// meetings and dropped once apart for long.
#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/physics/physics_tags.h"
#include "platform/physics/static_region_algorithm.h"
#include "platform/physics/trigger_dispatcher.h"

namespace haulroad_test {
namespace {

using engine::StaticRegionAlgorithm;

// One contact point, rounded so that the same point found twice compares equal.
using Point = std::tuple<int, int, long, long, long, long, long, long, long>;

// Rounds to a ten-thousandth, a tenth of a millimetre for lengths, so that the points can be
// sorted and compared as whole numbers.
long fixed(btScalar v) {
    return std::lround(v * 1e4);
}

// A bare Bullet collision world holding a region (a compound of boxes laid as a kerbed
// road with bumps) and one mover, with either Bullet's dispatcher or ours.
struct RegionWorld {
    // The world keeps pointers to the configuration, dispatcher and broadphase, so they are
    // declared ahead of it: built before it and destroyed after it.
    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    std::unique_ptr<btCollisionWorld> world;
    btCompoundShape regionShape{true};
    // A compound does not own its children, so the boxes are kept here. Holding them by pointer
    // keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    btCollisionObject region;
    btCollisionObject mover;

    // The mover's shape is borrowed and must outlive this world. Apart from the dispatcher, both
    // variants are built alike, so any difference in contacts comes from it.
    RegionWorld(bool ours, btCollisionShape* moverShape) {
        if (ours)
            dispatcher = std::make_unique<engine::TriggerDispatcher>(&config);
        else
            dispatcher = std::make_unique<btCollisionDispatcher>(&config);
        world = std::make_unique<btCollisionWorld>(dispatcher.get(), &broadphase, &config);
        for (int i = 0; i < 20; ++i) {
            // Twenty rounds give 20 slabs, 20 kerb pieces and 7 bumps (i = 0, 3, ... 18). Slab
            // tops lie at 0, bumps reach 0.1 and the kerb 0.3; the bumps sit over the joints
            // between slabs.
            addBox(btVector3(1, 0.1f, 1), btVector3(2.0f * i, -0.1f, 0));        // road slabs
            addBox(btVector3(1, 0.15f, 0.1f), btVector3(2.0f * i, 0.15f, 2.2f)); // kerb
            if (i % 3 == 0) addBox(btVector3(0.2f, 0.05f, 0.8f), btVector3(2.0f * i + 1, 0.05f, 0));
        }
        region.setCollisionShape(&regionShape);
        // This tag, and not the compound shape, is what marks the object as a region for the
        // algorithm.
        region.setUserIndex(engine::kRegionObjectTag);
        region.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world->addCollisionObject(&region);
        mover.setCollisionShape(moverShape);
        world->addCollisionObject(&mover);
    }

    void addBox(const btVector3& half, const btVector3& at) {
        boxes.push_back(std::make_unique<btBoxShape>(half));
        // The box is already in the vector, so the turns run 0.05, 0.1, 0.15, 0.2, 0 radians and
        // repeat. Neighbours are thus not quite aligned, and their edges meet the mover at varied
        // angles.
        btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.05f * float(boxes.size() % 5)), at);
        regionShape.addChildShape(pose, boxes.back().get());
    }

    // Moves the mover, runs one round of detection and returns all contact points in a form that
    // does not depend on the order of the manifolds, since the two dispatchers may list them
    // differently.
    std::vector<Point> stepTo(const btTransform& pose) {
        mover.setWorldTransform(pose);
        world->performDiscreteCollisionDetection();
        std::vector<Point> points;
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const bool regionFirst = m->getBody0() == &region;
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& pt = m->getContactPoint(p);
                const btVector3 at = pt.getPositionWorldOnB();
                // Bullet's normal points from the second body to the first. Turned round when the
                // region is second, it runs from the mover to the region in both cases; the child
                // indices are put in a fixed order in the same way.
                const btVector3 n = regionFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
                const int regionChild = regionFirst ? pt.m_index0 : pt.m_index1;
                const int moverChild = regionFirst ? pt.m_index1 : pt.m_index0;
                points.emplace_back(regionChild, moverChild, fixed(at.x()), fixed(at.y()),
                                    fixed(at.z()), fixed(n.x()), fixed(n.y()), fixed(n.z()),
                                    fixed(pt.getDistance()));
            }
        }
        std::sort(points.begin(), points.end());
        return points;
    }

    // Finds our algorithm among the overlapping pairs. Null when the bounds of mover and region do
    // not overlap or when another algorithm has the pair; the pointer is good only as long as that
    // pair stands.
    StaticRegionAlgorithm* algorithm() {
        btBroadphasePairArray& pairs = world->getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            if (auto* a = dynamic_cast<StaticRegionAlgorithm*>(pairs[i].m_algorithm)) return a;
        return nullptr;
    }
};

// Drives along the road, bouncing so the mover's children meet and leave the slabs,
// kerb and bumps again and again, and turning so it crosses the kerb.
btTransform poseAt(int step) {
    // The pose depends on the step alone, so both worlds see the same path. 400 steps at 6 m/s
    // cover about 40 m, the length of the road. The height swings between 0.40 and 0.64: a box of
    // half height 0.5 sinks up to 0.1 into the slabs and lifts 0.14 clear of them.
    const float t = float(step) / 60.0f;
    const float bounce = 0.12f * std::sin(t * 9.0f) + 0.02f;
    const btQuaternion turn(btVector3(0, 1, 0), 0.4f * std::sin(t * 1.3f));
    const btQuaternion roll(btVector3(1, 0, 0), 0.08f * std::sin(t * 5.0f));
    return btTransform(turn * roll, btVector3(t * 6.0f, 0.5f + bounce, 1.4f * std::sin(t)));
}

// A compound only points to its child boxes, so make puts them into the caller's list, which has
// to live as long as the shape.
struct MoverCase {
    const char* name;
    std::function<std::unique_ptr<btCollisionShape>(std::vector<std::unique_ptr<btBoxShape>>&)>
        make;
};

TEST(StaticRegionAlgorithm, MakesTheSameContactsAsBulletsOwnAlgorithmsEveryStep) {
    const MoverCase cases[] = {
        {"a lone box",
         [](auto&) { return std::make_unique<btBoxShape>(btVector3(0.8f, 0.5f, 0.6f)); }},
        {"a sphere", [](auto&) { return std::make_unique<btSphereShape>(0.55f); }},
        {"a one-child compound with its box off centre (the truck)",
         [](auto& parts) {
             parts.push_back(std::make_unique<btBoxShape>(btVector3(0.8f, 0.4f, 1.6f)));
             auto c = std::make_unique<btCompoundShape>(true);
             c->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.1f, 0.4f)),
                              parts.back().get());
             return c;
         }},
        {"a compound of three boxes",
         [](auto& parts) {
             auto c = std::make_unique<btCompoundShape>(true);
             for (int i = 0; i < 3; ++i) {
                 parts.push_back(std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f)));
                 c->addChildShape(
                     btTransform(btQuaternion::getIdentity(), btVector3(0.9f * (i - 1), 0, 0)),
                     parts.back().get());
             }
             return c;
         }},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared in this order so that the worlds go first, then the shape, then the boxes it
        // points to.
        std::vector<std::unique_ptr<btBoxShape>> parts;
        auto shape = c.make(parts);
        RegionWorld bullets(false, shape.get());
        RegionWorld ours(true, shape.get());
        int touchingSteps = 0;
        bool oursMet = false;
        for (int step = 0; step < 400; ++step) {
            const std::vector<Point> expected = bullets.stepTo(poseAt(step));
            const std::vector<Point> got = ours.stepTo(poseAt(step));
            // Stops at the first step that differs: manifolds persist from step to step, so later
            // differences may only be its after-effects.
            ASSERT_EQ(got, expected) << "step " << step;
            touchingSteps += !expected.empty();
            // Gathered over the whole drive, as the pair need not exist at a given step. Without
            // this check the test would also pass if our dispatcher handed the pair to Bullet's
            // own algorithm.
            oursMet = oursMet || ours.algorithm();
        }
        EXPECT_TRUE(oursMet) << "the pair went to our algorithm";
        // The path does touch, and not all the time: meetings and partings were tested.
        EXPECT_GT(touchingSteps, 20);
        EXPECT_LT(touchingSteps, 400);
    }
}

// The crate is lowered 0.05 into a slab, then held at 0.75, where its underside at 0.25 is above
// slabs and bumps but below the kerb's top at 0.3. The bounds of region and crate therefore still
// overlap, so the algorithm lives on and it is its own count of steps that decides when the child
// pairs go.
TEST(StaticRegionAlgorithm, KeepsAChildPairForAWhileAfterItPartsThenDropsIt) {
    btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));
    RegionWorld ours(true, &crate);
    const btTransform onSlab(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0));
    // Above the slabs and bumps, still inside the region's bounds (the kerb's top).
    const btTransform above(btQuaternion::getIdentity(), btVector3(0, 0.75f, 0));
    EXPECT_FALSE(ours.stepTo(onSlab).empty());
    StaticRegionAlgorithm* algorithm = ours.algorithm();
    ASSERT_NE(algorithm, nullptr);
    const int touching = algorithm->childPairCount();
    EXPECT_GE(touching, 1);
    // Lifted clear of every child, the pair of mover and region still standing: no point
    // is left behind, the child pairs stay for a while, then go.
    const int manifolds = ours.dispatcher->getNumManifolds();
    for (int i = 0; i < StaticRegionAlgorithm::kKeptSteps; ++i) {
        EXPECT_TRUE(ours.stepTo(above).empty()) << i;
        // A new algorithm would mean that the outer pair was dropped and made again, and the
        // counts below would say nothing about keeping child pairs.
        ASSERT_EQ(ours.algorithm(), algorithm);
        EXPECT_EQ(algorithm->childPairCount(), touching) << i;
    }
    EXPECT_EQ(ours.dispatcher->getNumManifolds(), manifolds) << "kept, not remade";
    // One step more than kKeptSteps: the pairs last through that many steps apart and go on the
    // next, their manifolds with them.
    ours.stepTo(above);
    EXPECT_EQ(algorithm->childPairCount(), 0);
    EXPECT_EQ(ours.dispatcher->getNumManifolds(), 0);
    // And back down: met afresh.
    EXPECT_FALSE(ours.stepTo(onSlab).empty());
    EXPECT_EQ(algorithm->childPairCount(), touching);
}

// The table pins down the rule: exactly one of the two carries the region tag, and the other is
// convex or a compound. The same compound serves as region and as mover, which shows that the tag
// decides and not the shape.
TEST(StaticRegionAlgorithm, HandlesOnlyAMoverMeetingARegion) {
    btBoxShape box(btVector3(1, 1, 1));
    btCompoundShape compound(true);
    compound.addChildShape(btTransform::getIdentity(), &box);
    btStaticPlaneShape plane(btVector3(0, 1, 0), 0);
    struct Case {
        const char* name;
        btCollisionShape* shapeA;
        bool regionA;
        btCollisionShape* shapeB;
        bool regionB;
        bool expected;
    };
    const Case cases[] = {
        {"region and box", &compound, true, &box, false, true},
        {"region and compound", &compound, true, &compound, false, true},
        {"region and plane (not convex)", &compound, true, &plane, false, false},
        {"two regions", &compound, true, &compound, true, false},
        {"box and compound, no region", &box, false, &compound, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh for each case, so a tag set in one does not carry over to the next.
        btCollisionObject a, b;
        a.setCollisionShape(c.shapeA);
        b.setCollisionShape(c.shapeB);
        if (c.regionA) a.setUserIndex(engine::kRegionObjectTag);
        if (c.regionB) b.setUserIndex(engine::kRegionObjectTag);
        const btCollisionObjectWrapper wa(nullptr, c.shapeA, &a, a.getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper wb(nullptr, c.shapeB, &b, b.getWorldTransform(), -1, -1);
        // Asked both ways round, since Bullet may pass the two objects in either order.
        EXPECT_EQ(StaticRegionAlgorithm::handles(&wa, &wb), c.expected);
        EXPECT_EQ(StaticRegionAlgorithm::handles(&wb, &wa), c.expected);
    }
}

} // namespace
} // namespace haulroad_test
