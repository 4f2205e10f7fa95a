// A world with physics, objects built in code, and a recorder of trigger and contact calls.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace haulroad_test {

/// Writes "enter:Other", "stay:Other", "exit:Other", "contact:Other" per call.
class CallRecorder : public engine::Behaviour {
    HR_TYPE(CallRecorder, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<CallRecorder>&) {}
    std::vector<std::string> calls;
    // Filled by the trigger calls only. Once a contact has been recorded, an index into calls no
    // longer matches the one here.
    std::vector<std::string> otherTags;
    // Lets a test act from inside the trigger call, for instance to change the world there. It may
    // stay empty, and it runs after the call has been recorded.
    std::function<void(engine::Collider&)> onEnter;

    void onTriggerEnter(engine::Collider& c) override {
        record("enter", c);
        if (onEnter) onEnter(c);
    }
    void onTriggerStay(engine::Collider& c) override { record("stay", c); }
    void onTriggerExit(engine::Collider& c) override { record("exit", c); }
    void onCollisionEnter(const engine::Collision& c) override {
        // The name is that of the other object, the one that was hit.
        calls.push_back("contact:" + c.gameObject->name());
        lastContact = c;
    }
    // Matches the whole string, so the kind and the name must both be right; a name that never
    // occurred gives 0.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
    // Overwritten by each contact, so it holds the latest one; until the first it is as
    // default-made.
    engine::Collision lastContact;

  private:
    void record(const char* kind, engine::Collider& c) {
        calls.push_back(std::string(kind) + ":" + c.gameObject()->name());
        otherTags.push_back(c.gameObject()->tag());
    }
};

class PhysicsFixture : public ::testing::Test {
  public:
    // Done in the constructor, which GoogleTest runs before SetUp, so a derived fixture can
    // already build objects with colliders and bodies in its SetUp.
    PhysicsFixture() {
        engine::registerPhysicsTypes(world);
        physics = engine::physicsOf(world);
    }

    /// Runs `steps` frames of exactly one physics step each.
    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.frame(engine::GameTime::kFixedStep);
    }

    // With a parent, the place is local to it, otherwise it is in the world. No body is added: the
    // collider belongs to a parent's body or stands as static until body() is called on the
    // object.
    engine::GameObject* box(const std::string& name, engine::Vec3 at, engine::Vec3 size,
                            bool trigger = false, engine::Transform* parent = nullptr) {
        engine::GameObject* o = world.createObject(name, parent);
        if (parent)
            o->transform().setLocalPosition(at);
        else
            o->transform().setPosition(at);
        auto* c = o->addComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }

    // Only sets the component's fields. The Bullet body comes with the next step, so tests step
    // once before they set velocities or push.
    engine::RigidBody* body(engine::GameObject* o, float mass, bool kinematic = false,
                            bool gravity = true) {
        auto* b = o->addComponent<engine::RigidBody>();
        b->mass = mass;
        b->isKinematic = kinematic;
        b->useGravity = gravity;
        return b;
    }

    engine::World world;
    // Borrowed from the world and not freed here.
    engine::PhysicsWorld* physics = nullptr;
};

} // namespace haulroad_test
