/*
 * Checks the rigid body component against the physics world: switching to kinematic and back,
 * moving by transform, forces, mass and centre of mass, along with raycasts and the shapes that
 * colliders build. Most tests follow one path: build objects through the fixture, step once so
 * that the bodies exist, change something, step on and compare positions or velocities. One step
 * is 0.02 s, from which the expected numbers follow.
 */
#include "physics_fixture.h"

namespace haulroad_test {
namespace {

using engine::Vec3;

TEST_F(PhysicsFixture, AKinematicSwitchStopsABodyDeadAndReleasesIt) {
    auto* crate = box("Crate", Vec3(0, 5, 0), Vec3(1, 1, 1));
    auto* b = body(crate, 500, false, false);
    step();
    b->setVelocity(Vec3(10, 0, 0));
    step(10);
    // Ten steps at 10 m/s cover about 2 m, which shows that the body really was moving before it
    // is frozen.
    const float moving = crate->transform().position().x;
    EXPECT_GT(moving, 1.5f);
    b->isKinematic = true;
    // The switch is taken up by this step; the place is read after it and must then stay exactly
    // the same.
    step();
    const Vec3 held = crate->transform().position();
    step(20);
    EXPECT_EQ(crate->transform().position(), held);
    EXPECT_EQ(b->velocity(), Vec3(0.0f));
    // Released, it starts from rest: gravity on, it falls and does not fly on.
    b->useGravity = true;
    b->isKinematic = false;
    step(10);
    // Had the old 10 m/s come back, x would be about 2 m further on by now.
    EXPECT_NEAR(crate->transform().position().x, held.x, 1e-3f);
    EXPECT_LT(crate->transform().position().y, held.y - 0.1f);
}

// By the next step the flag is false again, as it was before. A body that only compared the flag
// from step to step would miss the freeze and fly on at 10 m/s, so the switch has to count even
// when it is undone at once.
TEST_F(PhysicsFixture, KinematicOnAndOffInOneFrameStillStopsTheBodyWhereItWasPut) {
    // A reset to a checkpoint: freeze, move, release, all before the next step.
    auto* crate = box("Crate", Vec3(0, 5, 0), Vec3(1, 1, 1));
    auto* b = body(crate, 500, false, false);
    step();
    b->setVelocity(Vec3(10, 0, 0));
    step(5);
    b->isKinematic = true;
    crate->transform().setPosition(Vec3(50, 5, 0));
    b->isKinematic = false;
    step(10);
    EXPECT_NEAR(crate->transform().position().x, 50.0f, 1e-3f);
    EXPECT_EQ(b->velocity(), Vec3(0.0f));
}

// The pusher covers 60 * 0.05 = 3 m and ends at x = 0. Its face starts 2 m from the crate's, so
// they meet after about 40 steps, and the last metre shoves the crate towards x = 1. The pusher
// must land exactly on its mark, however heavy the crate.
TEST_F(PhysicsFixture, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    auto* pusher = box("Pusher", Vec3(-3, 0.5f, 0), Vec3(1, 1, 1));
    body(pusher, 1, true);
    auto* crate = box("Crate", Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
    body(crate, 10);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().translate(Vec3(0.05f, 0, 0));
        step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 0.7f);
}

TEST_F(PhysicsFixture, RelativeForceTurnsWithTheBody) {
    auto* crate = box("Crate", Vec3(0, 0, 0), Vec3(1, 1, 1));
    crate->transform().setEulerAngles(Vec3(0, 90, 0)); // facing +X
    auto* b = body(crate, 1, false, false);
    step();
    for (int i = 0; i < 50; ++i) {
        // A force lasts for one step, so it is given anew each time: 50 steps of 1 N on 1 kg add
        // up to 1 m/s. The body is turned by 90 degrees, so its own z axis points along the
        // world's x.
        b->addRelativeForce(Vec3(0, 0, 1)); // 1 N forward for 1 s
        step();
    }
    EXPECT_NEAR(b->velocity().x, 1.0f, 0.03f);
    EXPECT_NEAR(b->velocity().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsFixture, SettingTheTransformOfADynamicBodyMovesIt) {
    auto* crate = box("Crate", Vec3(0, 0, 0), Vec3(1, 1, 1));
    auto* b = body(crate, 1, false, false);
    step();
    b->setVelocity(Vec3(0, 0, 1));
    crate->transform().setPosition(Vec3(100, 0, 0));
    step();
    EXPECT_NEAR(crate->transform().position().x, 100.0f, 1e-4f);
    // The velocity outlives the move: 1 m/s for one step of 0.02 s gives 0.02 m along z.
    EXPECT_NEAR(crate->transform().position().z, 0.02f, 1e-4f);
}

TEST_F(PhysicsFixture, MassChangesHowHardAForcePushes) {
    auto* a = box("Light", Vec3(0, 0, 0), Vec3(1, 1, 1));
    auto* b = box("Heavy", Vec3(10, 0, 0), Vec3(1, 1, 1));
    auto* light = body(a, 10, false, false);
    auto* heavy = body(b, 10, false, false);
    step();
    // Changed after the body was built with 10 kg, so the live body has to take up the new mass.
    // The same 100 N for 0.2 s then gives 2 m/s to one and 0.5 m/s to the other.
    heavy->mass = 40;
    for (int i = 0; i < 10; ++i) {
        light->addForce(Vec3(100, 0, 0));
        heavy->addForce(Vec3(100, 0, 0));
        step();
    }
    EXPECT_NEAR(light->velocity().x / heavy->velocity().x, 4.0f, 0.05f);
}

TEST_F(PhysicsFixture, CentreOfMassMovesWhereTheBodyTips) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    auto* plank = box("Plank", Vec3(0, 0.25f, 0), Vec3(4, 0.5f, 1));
    auto* b = body(plank, 50);
    step(10);
    EXPECT_NEAR(b->worldCenterOfMass().x, 0.0f, 1e-3f);
    // Bullet keeps a body's pose at its centre of mass, so the offset to the object has to change
    // along with it; otherwise the plank would jump by 1.5 m.
    b->centerOfMass = Vec3(1.5f, 0, 0);
    step();
    EXPECT_NEAR(b->worldCenterOfMass().x, 1.5f, 1e-2f);
    // The object itself did not jump.
    EXPECT_NEAR(plank->transform().position().x, 0.0f, 1e-2f);
}

TEST_F(PhysicsFixture, RaycastFindsTheNearestSolidColliderAndSkipsTriggers) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    box("Zone", Vec3(0, 2, 0), Vec3(2, 2, 2), true);
    auto hit = physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50);
    EXPECT_FALSE(hit.has_value()) << "nothing is built before the first step";
    step();
    hit = physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50);
    ASSERT_TRUE(hit.has_value());
    // The trigger's top is at y = 3, so a ray that counted triggers would stop after 7 m. The last
    // ray, 5 m long, ends at y = 5, above both boxes.
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_EQ(hit->collider->gameObject()->name(), "Ground");
    EXPECT_FALSE(physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 5).has_value());
}

// Moving the terrain by -5 on x and z puts the middle of its 3 by 3 samples under the first ray.
TEST_F(PhysicsFixture, HeightFieldAndMeshHoldBodiesUp) {
    auto* terrain = world.createObject("Terrain");
    terrain->transform().setPosition(Vec3(-5, 0, -5));
    auto* field = terrain->addComponent<engine::HeightFieldCollider>();
    field->columns = 3;
    field->rows = 3;
    field->cellSize = 5;
    field->heights = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    auto* ramp = world.createObject("Ramp");
    ramp->transform().setPosition(Vec3(20, 0, 0));
    auto* mesh = ramp->addComponent<engine::MeshCollider>();
    mesh->vertices = {{-5, 2, -5}, {5, 2, -5}, {5, 2, 5}, {-5, 2, 5}};
    // Both triangles are wound to face up. The ray comes down on the diagonal they share, so a hit
    // on an inner edge must count too.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    step();
    auto onField = physics->raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50);
    auto onMesh = physics->raycast(Vec3(20, 10, 0), Vec3(0, -1, 0), 50);
    ASSERT_TRUE(onField && onMesh);
    EXPECT_NEAR(onField->point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(onMesh->point.y, 2.0f, 1e-3f);
}

// Three columns by three rows need 9 heights but get 2, and the box has no width. Each must leave
// a log line that names its object, and the step must get through both.
TEST_F(PhysicsFixture, ABadShapeIsReportedNotBuilt) {
    auto* terrain = world.createObject("Terrain");
    auto* field = terrain->addComponent<engine::HeightFieldCollider>();
    field->columns = 3;
    field->rows = 3;
    field->heights = {1, 2};
    auto* crate = box("Crate", Vec3(0, 0, 0), Vec3(0, 1, 1));
    (void)crate;
    step();
    bool saidField = false, saidBox = false;
    for (const auto& line : world.log().lines()) {
        saidField |= line.text.find("'Terrain'") != std::string::npos &&
                     line.text.find("needs 9 heights") != std::string::npos;
        saidBox |= line.text.find("'Crate'") != std::string::npos;
    }
    EXPECT_TRUE(saidField);
    EXPECT_TRUE(saidBox);
}

} // namespace
} // namespace haulroad_test
