// A body with one collider centred on its frame is given the collider's own shape (no
// compound of one); anything else keeps its compound. Either way it collides, rests and
// reports its contacts and trigger calls by its collider.
#include "physics_fixture.h"

#include <btBulletDynamicsCommon.h>

namespace haulroad_test {
namespace {

using engine::Vec3;

bool heldAsCompound(const engine::RigidBody& b) {
    return b.bulletBody()->getCollisionShape()->isCompound();
}

TEST_F(PhysicsFixture, OnlyABodyWithOneCentredColliderOfItsOwnSkipsTheCompound) {
    struct Case {
        const char* name;
        Vec3 colliderCentre;
        Vec3 centreOfMass;
        bool colliderOnChild;
        bool secondCollider;
        bool compound;
    };
    const Case cases[] = {
        {"centred", Vec3(0), Vec3(0), false, false, false},
        {"collider off centre", Vec3(0, 0.2f, 0), Vec3(0), false, false, true},
        {"centre of mass moved", Vec3(0), Vec3(0.3f, 0, 0), false, false, true},
        {"both moved alike", Vec3(0.3f, 0, 0), Vec3(0.3f, 0, 0), false, false, false},
        {"collider on a child", Vec3(0), Vec3(0), true, false, true},
        {"two colliders", Vec3(0), Vec3(0), false, true, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* crate = world.createObject(c.name);
        // Crates stand 5 m apart, at x = 5 to 30, so that no case touches another.
        crate->transform().setPosition(Vec3(x += 5, 3, 0));
        engine::GameObject* holder =
            c.colliderOnChild ? world.createObject("Part", &crate->transform()) : crate;
        auto* box = holder->addComponent<engine::BoxCollider>();
        box->size = Vec3(1);
        box->center = c.colliderCentre;
        if (c.secondCollider) box->gameObject()->addComponent<engine::SphereCollider>();
        engine::RigidBody* b = body(crate, 10, false, false);
        // Set before the first step, so the body is built with this centre of mass from the start.
        b->centerOfMass = c.centreOfMass;
        step();
        ASSERT_NE(b->bulletBody(), nullptr);
        EXPECT_EQ(heldAsCompound(*b), c.compound);
    }
}

// The bed's parts carry the colliders and the bed the body, so a contact must be traced back to
// the part and not just to the body. Back covers x from 0 to 2 and the crate only 0.75 to 1.25,
// which keeps it clear of Front.
TEST_F(PhysicsFixture, ALoneCrateRestsOnATwoPartBedAndNamesThePartItHit) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::GameObject* bed = world.createObject("Bed");
    bed->transform().setPosition(Vec3(0, 0.5f, 0));
    box("Front", Vec3(-1, 0, 0), Vec3(2, 1, 2), false, &bed->transform());
    box("Back", Vec3(1, 0, 0), Vec3(2, 1, 2), false, &bed->transform());
    body(bed, 0, true);
    engine::GameObject* crate = box("Crate", Vec3(1, 2, 0), Vec3(0.5f));
    engine::RigidBody* b = body(crate, 20);
    auto* heard = crate->addComponent<CallRecorder>();
    step();
    ASSERT_FALSE(heldAsCompound(*b)) << "the fast path is under test";

    step(120);
    // Counted once although the crate rests there for many steps: the call marks the start of a
    // contact, not its duration.
    EXPECT_EQ(heard->count("contact:Back"), 1);
    EXPECT_EQ(heard->count("contact:Front"), 0);
    // The bed's top is at 0.5 + 0.5 = 1.0 and the crate's half height is 0.25.
    EXPECT_NEAR(crate->transform().position().y, 1.25f, 0.02f) << "on the bed's top";
    EXPECT_NEAR(crate->transform().position().x, 1.0f, 0.02f);
    EXPECT_LT(glm::length(b->velocity()), 0.05f);
}

TEST_F(PhysicsFixture, ALoneCrateEntersAndLeavesAStaticTrigger) {
    auto* zone = box("Zone", Vec3(0, 0, 0), Vec3(2, 2, 2), true);
    auto* zoneHeard = zone->addComponent<CallRecorder>();
    engine::GameObject* crate = box("Crate", Vec3(-4, 0, 0), Vec3(0.5f));
    engine::RigidBody* b = body(crate, 5, false, false);
    auto* crateHeard = crate->addComponent<CallRecorder>();
    step();
    ASSERT_FALSE(heldAsCompound(*b));
    b->setVelocity(Vec3(6, 0, 0));
    step(30); // through the zone and out: 3 m by 0.5 s, 8 m in all
    b->setVelocity(Vec3(6, 0, 0));
    step(60);
    EXPECT_EQ(zoneHeard->count("enter:Crate"), 1);
    EXPECT_EQ(zoneHeard->count("exit:Crate"), 1);
    // The two overlap while the crate's centre goes from -1.25 to 1.25; at 6 m/s, or 0.12 m a
    // step, that is about 20 steps, well over the 5 asked for.
    EXPECT_GT(zoneHeard->count("stay:Crate"), 5);
    EXPECT_EQ(crateHeard->count("enter:Zone"), 1);
    EXPECT_EQ(crateHeard->count("exit:Zone"), 1);
}

// Adding and destroying the lid swaps the shape of a resting body twice. Neither swap may shift
// the crate or set it moving.
TEST_F(PhysicsFixture, AColliderAddedAndRemovedAgainKeepsTheBodyWhereItRests) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    engine::GameObject* crate = box("Crate", Vec3(0, 0.5f, 0), Vec3(1));
    engine::RigidBody* b = body(crate, 20);
    step(60);
    ASSERT_FALSE(heldAsCompound(*b));
    // The lid has no body of its own, so its collider joins the crate's body and makes it one of
    // two colliders.
    engine::GameObject* lid =
        box("Lid", Vec3(0, 0.6f, 0), Vec3(1, 0.2f, 1), false, &crate->transform());
    step(60);
    EXPECT_TRUE(heldAsCompound(*b));
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    world.destroy(lid);
    step(60);
    EXPECT_FALSE(heldAsCompound(*b));
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(b->velocity()), 0.05f);
}

} // namespace
} // namespace haulroad_test
