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

// The wheels of bodies near each other share one gathering of the ground round them,
// those far apart gather their own: either way each stands on its own ground.
TEST(WheelBody, EveryWheelStandsOnTheGroundUnderItWhereverTheOtherBodiesAre) {
    for (float apart : {12.0f, 30.0f, 300.0f}) {
        SCOPED_TRACE(apart);
        WheelWorld w;
        w.world.destroy(w.ground->gameObject());
        std::vector<BoxCollider*> grounds;
        std::vector<Rig> rigs;
        for (int i = 0; i < 3; ++i) {
            GameObject* o = w.world.createObject("Pad");
            o->transform().setPosition(Vec3(apart * static_cast<float>(i), -0.5f, 0));
            grounds.push_back(o->addComponent<BoxCollider>());
            grounds.back()->size = Vec3(8, 1, 8);
            rigs.emplace_back(w.world, Vec3(apart * static_cast<float>(i), 0.3f, 0));
        }
        w.run(1.5f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(rigs[static_cast<std::size_t>(i)].object->transform().position().y, 0.2f,
                        0.15f)
                << "rig " << i << " stands on its wheels";
            for (WheelCollider* wheel : rigs[static_cast<std::size_t>(i)].wheels) {
                EXPECT_TRUE(wheel->isGrounded()) << "rig " << i;
                EXPECT_EQ(wheel->groundCollider(), grounds[static_cast<std::size_t>(i)])
                    << "rig " << i;
            }
        }
    }
}

// A wheel (or the object carrying it) moved under another body while everything stays
// active: from the next step on it pushes the new body, not the one it left.
TEST(WheelBody, AWheelMovedUnderAnotherBodyWhileActivePushesTheNewBody) {
    enum class Moved { TheWheel, ItsMount };
    for (Moved moved : {Moved::TheWheel, Moved::ItsMount}) {
        SCOPED_TRACE(moved == Moved::TheWheel ? "the wheel" : "its mount");
        WheelWorld w;
        Rig rig(w.world, Vec3(0, 0.3f, 0));
        GameObject* mount = w.world.createObject("Mount", &rig.object->transform());
        WheelCollider* spare = addWheel(w.world, mount, "Spare", Vec3(0, 0.5f, 0));
        // A light slab lying on the ground away from the rig.
        GameObject* slab = w.world.createObject("Slab");
        slab->transform().setPosition(Vec3(20, 0.2f, 0));
        auto* slabBody = slab->addComponent<RigidBody>();
        slabBody->mass = 400;
        slab->addComponent<BoxCollider>()->size = Vec3(2, 0.4f, 2);
        w.run(1.0f);
        ASSERT_EQ(spare->attachedRigidbody(), rig.body);
        ASSERT_NEAR(slab->transform().position().y, 0.2f, 0.02f);

        // Under the slab's middle, its ray starting 0.3 m above the slab's centre.
        GameObject* moving = moved == Moved::TheWheel ? spare->gameObject() : mount;
        moving->transform().setParent(&slab->transform(), false);
        moving->transform().setLocalPosition(Vec3(0, moved == Moved::TheWheel ? 0.3f : -0.2f, 0));
        w.run(1.0f);
        EXPECT_EQ(spare->attachedRigidbody(), slabBody);
        EXPECT_TRUE(spare->isGrounded());
        // Its spring carries the slab clear of the ground (it would lie still if the wheel
        // still pushed the rig).
        EXPECT_GT(slab->transform().position().y, 0.35f);
        for (std::size_t i = 0; i < rig.wheels.size(); ++i)
            EXPECT_EQ(rig.wheels[i]->attachedRigidbody(), rig.body) << i;
    }
}

} // namespace
} // namespace haulroad_test
