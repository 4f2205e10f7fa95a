// Static colliders merged into regions: rays and contacts still name each collider, a
// removed one leaves its neighbours in place, and the county's thousands of boxes become
// a handful of Bullet objects.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "physics_fixture.h"

namespace haulroad_test {
namespace {

using engine::Vec3;

TEST_F(PhysicsFixture, ManyStaticBoxesBecomeOneBulletObjectPerRegion) {
    // 40 x 40 boxes 4 m apart: 160 m square, so 2 x 2 regions of 128 m.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
            box("Crate", Vec3(2.0f + 4.0f * i, 1, 2.0f + 4.0f * j), Vec3(2, 2, 2));
    box("Zone", Vec3(10, 1, 10), Vec3(3, 3, 3), true);
    step();
    EXPECT_EQ(physics->staticRegionCount(), 4u);
    // The regions and the trigger, nothing else.
    EXPECT_EQ(physics->bulletWorld().getNumCollisionObjects(), 5);
}

TEST_F(PhysicsFixture, RaysNameTheMergedColliderTheyHit) {
    struct Case {
        Vec3 at;
        Vec3 size;
        float rotationY;
        const char* tag;
    };
    const Case cases[] = {
        {{0, 0.5f, 0}, {2, 1, 2}, 0, "env"},
        {{10, 1, 0}, {2, 2, 2}, 45, "Trailer"},
        {{-300, 2, 40}, {6, 4, 1}, 90, "ParkPlace"}, // another region
    };
    for (const Case& c : cases) {
        auto* o = box(std::string("Box_") + c.tag, c.at, c.size);
        o->transform().setEulerAngles(Vec3(0, c.rotationY, 0));
        o->setTag(c.tag);
    }
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const float top = c.at.y + c.size.y * 0.5f;
        auto hit = physics->raycast(Vec3(c.at.x, 20, c.at.z), Vec3(0, -1, 0), 50);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject()->tag(), c.tag);
        EXPECT_EQ(hit->rigidbody, nullptr);
        EXPECT_NEAR(hit->point.y, top, 1e-3f);
        EXPECT_NEAR(hit->distance, 20.0f - top, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    }
}

TEST_F(PhysicsFixture, ARayHitsTheSideOfATurnedBoxWithItsFaceNormal) {
    auto* wall = box("Wall", Vec3(0, 1, 0), Vec3(4, 2, 1));
    wall->transform().setEulerAngles(Vec3(0, 90, 0)); // its 4 m now run along z
    step();
    auto hit = physics->raycast(Vec3(-10, 1, 0.5f), Vec3(1, 0, 0), 20);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    // Along the wall's length, past its end: a miss.
    EXPECT_FALSE(physics->raycast(Vec3(-10, 1, 2.5f), Vec3(1, 0, 0), 20).has_value());
    // Started inside: no hit, as Bullet's own ray tests have it.
    EXPECT_FALSE(physics->raycast(Vec3(0, 1, 0), Vec3(1, 0, 0), 20).has_value());
    EXPECT_FALSE(physics->raycast(Vec3(0, 1, 0), Vec3(0, -1, 0), 0.5f).has_value());
}

TEST_F(PhysicsFixture, RemovingMergedCollidersLeavesTheOthersWhereTheyWere) {
    std::vector<engine::GameObject*> row;
    for (int i = 0; i < 6; ++i) {
        row.push_back(box("Step" + std::to_string(i), Vec3(4.0f * i, 0.5f * (i + 1), 0),
                          Vec3(2, float(i + 1), 2)));
    }
    step();
    // The first and a middle one go: the compound moves its last child into each gap.
    world.destroy(row[0]);
    row[3]->setActive(false);
    step();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto hit = physics->raycast(Vec3(4.0f * i, 20, 0), Vec3(0, -1, 0), 50);
        if (i == 0 || i == 3) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject()->name(), "Step" + std::to_string(i));
        EXPECT_NEAR(hit->point.y, float(i + 1), 1e-3f);
    }
    row[3]->setActive(true);
    step();
    auto back = physics->raycast(Vec3(12, 20, 0), Vec3(0, -1, 0), 50);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->collider->gameObject()->name(), "Step3");
}

TEST_F(PhysicsFixture, ABodyLandingOnMergedBoxesReportsTheOneItTouched) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40))->setTag("env");
    box("Kerb", Vec3(6, 0.25f, 0), Vec3(1, 0.5f, 6))->setTag("pick");
    auto* crate = box("Crate", Vec3(6, 2, 0), Vec3(1, 1, 1));
    body(crate, 10);
    auto* recorder = crate->addComponent<CallRecorder>();
    step(80);
    ASSERT_GE(recorder->count("contact:Kerb"), 1);
    EXPECT_EQ(recorder->count("contact:Floor"), 0);
    EXPECT_EQ(recorder->lastContact.gameObject->tag(), "pick");
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.05f) << "resting on the kerb";
}

TEST_F(PhysicsFixture, ABodyTriggerHearsTheMergedColliderItPassesOver) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    box("Ramp", Vec3(0, 0.5f, 5), Vec3(4, 1, 2))->setTag("change");
    auto* sled = box("Sled", Vec3(0, 3, 0), Vec3(1, 1, 1));
    body(sled, 1, true);
    auto* sensor = box("Sensor", Vec3(0, -1.5f, 0), Vec3(1, 1, 1), true, &sled->transform());
    auto* recorder = sensor->addComponent<CallRecorder>();
    step();
    sled->transform().setPosition(Vec3(0, 2.5f, 5));
    step(2);
    EXPECT_EQ(recorder->count("enter:Ramp"), 1);
    ASSERT_FALSE(recorder->otherTags.empty());
    EXPECT_EQ(recorder->otherTags.front(), "change");
}

// A seat trigger riding on a bus cares only about passengers: asked to, it stays out of
// the static solids' pairs but still hears bodies and static triggers, while its
// neighbour on the same body keeps hearing the ground.
TEST_F(PhysicsFixture, ABodyTriggerCanLeaveTheStaticCollidersOut) {
    box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    box("Ramp", Vec3(0, 0.5f, 5), Vec3(4, 1, 2));
    box("Gate", Vec3(0, 1.5f, 5), Vec3(4, 3, 1), true);
    auto* rider = box("Rider", Vec3(0, 1.5f, 5), Vec3(0.5f, 0.5f, 0.5f), true);
    body(rider, 1, true, false);
    auto* sled = box("Sled", Vec3(0, 3, 0), Vec3(1, 1, 1));
    body(sled, 1, true);
    auto* sensor = box("Sensor", Vec3(0, -1.5f, 0), Vec3(1, 1, 1), true, &sled->transform());
    auto* seat = box("Seat", Vec3(0, -1.5f, 0), Vec3(1, 1, 1), true, &sled->transform());
    seat->getComponent<engine::BoxCollider>()->ignoreStaticColliders = true;
    auto* heardBySensor = sensor->addComponent<CallRecorder>();
    auto* heardBySeat = seat->addComponent<CallRecorder>();
    step();
    sled->transform().setPosition(Vec3(0, 2.5f, 5));
    step(2);
    EXPECT_EQ(heardBySensor->count("enter:Ramp"), 1);
    EXPECT_EQ(heardBySeat->count("enter:Ramp"), 0);
    EXPECT_EQ(heardBySeat->count("enter:Floor"), 0);
    EXPECT_EQ(heardBySeat->count("enter:Gate"), 1);
    EXPECT_EQ(heardBySeat->count("enter:Rider"), 1);
    EXPECT_GE(heardBySeat->count("stay:Rider"), 1);
}

} // namespace
} // namespace haulroad_test
