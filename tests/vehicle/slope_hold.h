// The truck on the county's steepest road, the quarry haul road (24 m up over 160 m,
// 15 %), for tests of how it stands and climbs there.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "play/game_fixture.h"
#include "vehicle/bodies.h"

namespace testing_support {

/// The haul road runs along x = -636, climbing toward -z from z = -470 (y 0) to z = -630.
constexpr float kHaulRoadX = -636.0f;
constexpr float kHaulRoadFootZ = -470.0f;
constexpr float kHaulRoadTopZ = -630.0f;

struct HaulRoad {
    GameWorld g;
    engine::VehicleController* v = nullptr;
    engine::RigidBody* body = nullptr;
    engine::GameObject* truck = nullptr;
    std::string error;

    /// The truck set down at `z` on the haul road, facing uphill or down, with `extraKg`
    /// of load on it and the workshop's `tuning`.
    HaulRoad(float z, bool uphill, float extraKg = 0, float tuning = 0.4f) {
        error = g.load(R"({"objects": [
  {"name": "Vehicles", "components": [{"type": "VehicleManager", "fields": {"activePlayerVehicle": {"ref": "truck/controller"}}}]},
  {"prefab": "prefabs/world.json"},
  {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck", "position": [0, 0.4, 0]}
]})");
        if (!error.empty()) return;
        truck = g.at("Truck");
        v = truck->getComponent<engine::VehicleController>();
        body = truck->getComponent<engine::RigidBody>();
        truck->getComponent<game::bodies>()->changeCar_2(0);
        v->engineTorque = tuning * 5000.0f;
        v->maxEngineRPM = tuning * 20000.0f;
        v->tractionAssist = tuning;
        body->mass += extraKg;
        g.frames(2); // the county's colliders reach the physics world
        const float ground = surfaceY(z);
        // Set down level just above the road; it settles onto the slope on its springs.
        const float yaw = uphill ? 180.0f : 0.0f;
        truck->transform().setPositionAndRotation(
            engine::Vec3(kHaulRoadX, ground + 1.6f, z),
            glm::angleAxis(glm::radians(yaw), engine::Vec3(0, 1, 0)));
        body->setVelocity(engine::Vec3(0));
        body->setAngularVelocity(engine::Vec3(0));
    }

    float surfaceY(float z) {
        const auto hit = engine::physicsOf(*g.world)->raycast(engine::Vec3(kHaulRoadX, 60, z),
                                                              engine::Vec3(0, -1, 0), 100.0f, body);
        return hit ? hit->point.y : 0.0f;
    }
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
    void drive(float throttle, float brake = 0, float handbrake = 0) {
        v->throttleInput = throttle;
        v->brakeInput = brake;
        v->handbrakeInput = handbrake;
    }
    engine::Vec3 position() const { return truck->transform().position(); }
};

} // namespace testing_support
