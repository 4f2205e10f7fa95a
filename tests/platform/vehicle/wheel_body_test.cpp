// A wheel pushes the body it belongs to and reads the ground it stands on; both are
// remembered between steps, so they must follow when bodies or the ground are replaced.
#include <gtest/gtest.h>

#include "truck_fixture.h"

namespace haulroad_test {
namespace {

using engine::BoxCollider;
using engine::RigidBody;
using engine::WheelCollider;

// A box on four wheels, standing on a ground box, with no vehicle controller.
struct Rig {
    explicit Rig(engine::World& world, Vec3 at) {
        object = world.createObject("Rig");
        object->transform().setPosition(at);
        body = object->addComponent<RigidBody>();
        body->mass = 2000;
        auto* shell = object->addComponent<BoxCollider>();
        shell->size = Vec3(2.4f, 1.0f, 5.0f);
        shell->center = Vec3(0, 1.5f, 0);
        for (float x : {-1.1f, 1.1f})
            for (float z : {-2.0f, 2.0f})
                wheels.push_back(addWheel(world, object, "Wheel", Vec3(x, 0.5f, z)));
    }
    GameObject* object = nullptr;
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

struct WheelWorld {
    WheelWorld() {
        engine::registerPhysicsTypes(world);
        ground = makeGround();
    }
    BoxCollider* makeGround() {
        GameObject* o = world.createObject("Ground");
        o->transform().setPosition(Vec3(0, -0.5f, 0));
        auto* box = o->addComponent<BoxCollider>();
        box->size = Vec3(200, 1, 200);
        return box;
    }
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / engine::GameTime::kFixedStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.frame(engine::GameTime::kFixedStep);
    }
    engine::World world;
    BoxCollider* ground = nullptr;
};

enum class Change { ReplaceBody, RemoveBody };

TEST(WheelBody, TheWheelPushesWhateverBodyItBelongsToNow) {
    for (Change change : {Change::ReplaceBody, Change::RemoveBody}) {
        SCOPED_TRACE(static_cast<int>(change));
        WheelWorld w;
        Rig rig(w.world, Vec3(0, 0.3f, 0));
        w.run(1.0f);
        const float restHeight = rig.object->transform().position().y;
        for (WheelCollider* wheel : rig.wheels)
            ASSERT_EQ(wheel->attachedRigidbody(), rig.body);

        RigidBody* expected = nullptr;
        switch (change) {
        case Change::ReplaceBody:
            w.world.destroy(rig.body);
            w.run(0.1f);
            expected = rig.object->addComponent<RigidBody>();
            expected->mass = 2000;
            break;
        case Change::RemoveBody:
            w.world.destroy(rig.body);
            break;
        }
        w.run(2.0f);
        for (WheelCollider* wheel : rig.wheels) {
            EXPECT_EQ(wheel->attachedRigidbody(), expected);
            EXPECT_EQ(wheel->isGrounded(), expected != nullptr);
        }
        // With the body gone the wheels have nothing to push (and no stale body to
        // push: under the sanitizer a kept pointer would be a use after free).
        if (change == Change::ReplaceBody) {
            EXPECT_NEAR(rig.object->transform().position().y, restHeight, 0.05f)
                << "the new body stands on the wheels";
        }
    }
}

TEST(WheelBody, TheGroundReadIsTheColliderUnderTheTyreAfterTheGroundIsReplaced) {
    WheelWorld w;
    Rig rig(w.world, Vec3(0, 0.3f, 0));
    w.run(1.0f);
    for (WheelCollider* wheel : rig.wheels)
        ASSERT_EQ(wheel->groundCollider(), w.ground);
    // The old ground goes and a new one takes its place in the same step.
    w.world.destroy(w.ground->gameObject());
    BoxCollider* replacement = w.makeGround();
    w.run(0.5f);
    for (WheelCollider* wheel : rig.wheels) {
        EXPECT_TRUE(wheel->isGrounded());
        EXPECT_EQ(wheel->groundCollider(), replacement);
    }
}

} // namespace
} // namespace haulroad_test
