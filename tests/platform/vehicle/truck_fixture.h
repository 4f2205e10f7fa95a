// A test track: flat ground, a four-wheeled truck that the player drives, and on
// request a trailer on its hitch. Frames run at the fixed step.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "platform/vehicle/vehicle_types.h"

namespace haulroad_test {

using engine::GameObject;
using engine::Vec3;

// The position is local to the parent, so the same call serves truck and trailer. All wheels made
// here share one radius and one spring setting, and the start heights of the bodies depend on
// those numbers.
inline engine::WheelCollider* addWheel(engine::World& world, GameObject* parent,
                                       const std::string& name, Vec3 at) {
    GameObject* o = world.createObject(name, &parent->transform());
    o->transform().setLocalPosition(at);
    auto* w = o->addComponent<engine::WheelCollider>();
    w->radius = 0.5f;
    w->suspensionDistance = 0.3f;
    w->suspensionSpring = 60000;
    w->suspensionDamper = 6000;
    return w;
}

// Owns the world and keeps plain pointers to the objects the tests touch. Nothing moves until
// run() steps the frames, so a test can change settings after construction and before settle().
class TruckWorld {
  public:
    TruckWorld() {
        engine::registerPhysicsTypes(world);
        engine::registerVehicleTypes(world);
        GameObject* ground = world.createObject("Ground");
        // The box is 1 m thick and centred at -0.5, which puts the road surface at y = 0.
        ground->transform().setPosition(Vec3(0, -0.5f, 0));
        ground->addComponent<engine::BoxCollider>()->size = Vec3(4000, 1, 4000);
        ground->setTag("env");

        truck = world.createObject("Truck");
        truck->setTag("Player");
        // The wheel mounts start at 0.3 + 0.5 = 0.8 m, which is the radius 0.5 plus the suspension
        // travel 0.3. The tyres just touch the road with the springs extended, and the truck sinks
        // from there.
        truck->transform().setPosition(Vec3(0, 0.3f, 0));
        body = truck->addComponent<engine::RigidBody>();
        body->mass = 3000;
        auto* shell = truck->addComponent<engine::BoxCollider>();
        shell->size = Vec3(2.4f, 1.4f, 7.0f);
        shell->center = Vec3(0, 1.2f, 0);
        addWheel(world, truck, "WheelFL", Vec3(-1.1f, 0.5f, 2.2f));
        addWheel(world, truck, "WheelFR", Vec3(1.1f, 0.5f, 2.2f));
        addWheel(world, truck, "WheelRL", Vec3(-1.1f, 0.5f, -2.0f));
        addWheel(world, truck, "WheelRR", Vec3(1.1f, 0.5f, -2.0f));
        vehicle = truck->addComponent<engine::VehicleController>();
        // Without this the player's axes would not reach the truck.
        engine::VehicleManager::of(world).setActivePlayerVehicle(vehicle);
    }

    /// A trailer standing behind the truck, joined at the truck's hitch (0, 1, -2).
    engine::ConfigurableJoint* addTrailer() {
        trailer = world.createObject("Trailer");
        trailer->setTag("Trailer");
        // The offset is along the world axes, so call this while the truck still faces +z. The
        // anchor at 5.5 then lands at 5.5 - 7.5 = -2, on the truck's hitch point.
        trailer->transform().setPosition(truck->transform().position() + Vec3(0, 0, -7.5f));
        trailerBody = trailer->addComponent<engine::RigidBody>();
        trailerBody->mass = 2000;
        auto* shell = trailer->addComponent<engine::BoxCollider>();
        shell->size = Vec3(2.4f, 1.6f, 10.0f);
        // The box reaches forward to the hitch, 1.5 m into the truck's own box, so a trailer that
        // is to stand unhitched must first be moved back.
        shell->center = Vec3(0, 1.6f, 0.5f);
        addWheel(world, trailer, "TrailerWheelL", Vec3(-1.1f, 0.5f, -3.5f));
        addWheel(world, trailer, "TrailerWheelR", Vec3(1.1f, 0.5f, -3.5f));
        hitch = trailer->addComponent<engine::ConfigurableJoint>();
        hitch->anchor = Vec3(0, 1.0f, 5.5f);
        hitch->connectedBody = body;
        return hitch;
    }

    // Writes all five axes, so an argument left out releases that control. The values stay in
    // force over later frames until the next call.
    void setAxes(float throttle, float brake = 0, float steer = 0, float handbrake = 0,
                 float boost = 0) {
        auto& in = world.input();
        in.setAxis("throttle", throttle);
        in.setAxis("brake", brake);
        in.setAxis("steer", steer);
        in.setAxis("handbrake", handbrake);
        in.setAxis("boost", boost);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the
        // division comes out just under a whole number.
        const int frames = static_cast<int>(seconds / engine::GameTime::kFixedStep + 0.5f);
        for (int i = 0; i < frames; ++i)
            world.frame(engine::GameTime::kFixedStep);
    }
    /// Lets the truck settle on its springs.
    void settle() {
        // This releases every control, so set the axes after settling.
        setAxes(0);
        run(1.0f);
    }
    // Zero along +z and 90 along +x, between -180 and 180. A difference of two headings can jump
    // by 360, so callers pass it through std::remainder.
    float headingDegrees(GameObject* o) const {
        const Vec3 f = o->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    engine::World world;
    GameObject* truck = nullptr;
    engine::RigidBody* body = nullptr;
    engine::VehicleController* vehicle = nullptr;
    // The trailer pointers stay null until addTrailer() is called.
    GameObject* trailer = nullptr;
    engine::RigidBody* trailerBody = nullptr;
    engine::ConfigurableJoint* hitch = nullptr;
};

} // namespace haulroad_test
