// A flat test track with the real truck prefab on it, and the driving figures a player
// feels: how fast it pulls away, how far it coasts and stops, how it leans and how fast
// it goes. Every measurement starts from a fresh world, so one cannot spoil the next.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_fixture.h"
#include "vehicle/bodies.h"

namespace testing_support {

/// The workshop's first-run tuning and a fully upgraded truck (a slider clamped to 1).
constexpr float kFirstRunTuning = 0.4f;
constexpr float kFullTuning = 1.0f;

inline std::string trackScene(const std::string& extra = "") {
    return R"({"objects": [
  {"name": "Vehicles", "components": [{"type": "VehicleManager", "fields": {"activePlayerVehicle": {"ref": "truck/controller"}}}]},
  {"name": "Ground", "tag": "env", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [600, 1, 600]}}]},
  {"name": "Ground2", "tag": "env", "position": [0, -0.5, 600], "components": [{"type": "BoxCollider", "fields": {"size": [600, 1, 600]}}]},
  {"name": "Ground3", "tag": "env", "position": [0, -0.5, 1200], "components": [{"type": "BoxCollider", "fields": {"size": [600, 1, 600]}}]},
  {"name": "Ground4", "tag": "env", "position": [0, -0.5, 1800], "components": [{"type": "BoxCollider", "fields": {"size": [600, 1, 600]}}]},
  {"prefab": "prefabs/truck.json", "id": "truck", "name": "Truck", "position": [0, 0.4, -250]})" +
           extra + R"(
]})";
}

/// The truck on the track with truck `index`'s body and the workshop tuning `tuning`
/// written as the truck activation writes it.
struct DrivingTrack {
    GameWorld g;
    engine::VehicleController* v = nullptr;
    engine::RigidBody* body = nullptr;
    engine::GameObject* truck = nullptr;
    std::string error;

    DrivingTrack(int index, float tuning, const std::string& extra = "") {
        error = g.load(trackScene(extra));
        if (!error.empty()) return;
        truck = g.at("Truck");
        v = truck->getComponent<engine::VehicleController>();
        body = truck->getComponent<engine::RigidBody>();
        truck->getComponent<game::bodies>()->changeCar_2(index);
        v->engineTorque = tuning * 5000.0f;
        v->maxEngineRPM = tuning * 20000.0f;
        v->tractionAssist = tuning;
        g.frames(60); // settle on the springs
    }
    float kmh() const { return v->forwardSpeed() * 3.6f; }
    void drive(float throttle, float brake, float steer) {
        v->throttleInput = throttle;
        v->brakeInput = brake;
        v->steerInput = steer;
    }
    /// Runs until `done` or `limit` seconds; returns the seconds it took (limit if never).
    template <class Done> float until(Done done, float limit) {
        int frames = 0;
        const int most = static_cast<int>(limit * 60);
        while (frames < most && !done()) {
            g.frames(1);
            ++frames;
        }
        return frames / 60.0f;
    }
    void seconds(float s) { g.frames(static_cast<int>(s * 60 + 0.5f)); }
    /// Body roll, degrees (positive leaning right).
    float rollDegrees() const {
        const engine::Vec3 right = truck->transform().right();
        return glm::degrees(std::asin(std::clamp(-right.y, -1.0f, 1.0f)));
    }
    /// How upright the truck stands: 1 on its wheels, 0 on its side, -1 on its roof.
    float uprightness() const { return truck->transform().up().y; }
};

struct DrivingFigures {
    float zeroTo50 = 0;    // s
    float coastLoss10 = 0; // km/h lost in 10 s from 60 km/h
    float brake50 = 0;     // m from 50 km/h to a stop
    float rollPerG = 0;    // degrees of body roll per g of lateral acceleration
    float lateralG = 0;    // the lateral acceleration the roll was measured at
    float topSpeed = 0;    // km/h
};

inline float zeroTo50(int index, float tuning) {
    DrivingTrack t(index, tuning);
    t.drive(1, 0, 0);
    return t.until([&] { return t.kmh() >= 50; }, 40);
}

inline float coastLoss10(int index, float tuning) {
    DrivingTrack t(index, tuning);
    t.drive(1, 0, 0);
    t.until([&] { return t.kmh() >= 60; }, 40);
    t.drive(0, 0, 0);
    const float from = t.kmh();
    t.seconds(10);
    return from - t.kmh();
}

inline float brake50(int index, float tuning) {
    DrivingTrack t(index, tuning);
    t.drive(1, 0, 0);
    t.until([&] { return t.kmh() >= 50; }, 40);
    const engine::Vec3 from = t.truck->transform().position();
    t.drive(0, 1, 0);
    t.until([&] { return t.kmh() < 0.5f; }, 20);
    return glm::length(t.truck->transform().position() - from);
}

/// Lean in a steady turn at `kmh` with the steering held at `steer`; returns
/// {roll degrees, lateral acceleration in g}.
inline std::pair<float, float> steadyTurn(int index, float tuning, float kmh, float steer) {
    DrivingTrack t(index, tuning);
    t.drive(1, 0, 0);
    t.until([&] { return t.kmh() >= kmh; }, 40);
    // Hold the speed with the throttle while the steering is held.
    for (int i = 0; i < 6 * 60; ++i) {
        t.drive(t.kmh() < kmh ? 0.6f : 0.0f, 0, steer);
        t.g.frames(1);
    }
    const float yawRate = glm::dot(t.body->angularVelocity(), engine::Vec3(0, 1, 0));
    const float lateral = std::fabs(yawRate * t.v->forwardSpeed()) / 9.81f;
    return {std::fabs(t.rollDegrees()), lateral};
}

inline float topSpeed(int index, float tuning) {
    DrivingTrack t(index, tuning);
    t.drive(1, 0, 0);
    float best = 0;
    for (int i = 0; i < 70 * 60 && t.truck->transform().position().z < 1900; ++i) {
        t.g.frames(1);
        best = std::max(best, t.kmh());
    }
    return best;
}

inline DrivingFigures measureFigures(int index, float tuning) {
    DrivingFigures f;
    f.zeroTo50 = zeroTo50(index, tuning);
    f.coastLoss10 = coastLoss10(index, tuning);
    f.brake50 = brake50(index, tuning);
    const auto [roll, g] = steadyTurn(index, tuning, 40, 0.5f);
    f.lateralG = g;
    f.rollPerG = g > 0.01f ? roll / g : 0;
    f.topSpeed = topSpeed(index, tuning);
    return f;
}

} // namespace testing_support
