#include "missions/heavy_load.h"

#include <algorithm>
#include <cmath>

#include "common/show.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/bodies.h"

namespace game {

void com::reflect(engine::TypeBuilder<com>& t) {
    t.field("direction", &com::direction).field("amount", &com::amount);
}

namespace {

engine::RigidBody* truckBody(bodies& b) {
    if (engine::VehicleController* v = b.controllerV3.get())
        if (engine::RigidBody* body = v->body()) return body;
    return b.gameObject()->getComponent<engine::RigidBody>();
}

engine::Ref<engine::GameObject> marker(const bodies& b, std::size_t i) {
    return i < b.coms.size() ? b.coms[i] : engine::Ref<engine::GameObject>();
}

// Back to the unloaded truck whatever it weighed on the way in: the body on show knows
// its own weight; a body that names none drives at the plain unloaded mass.
float unloadedMass(const bodies& b) {
    return b.shownBodyMass() > 0 ? b.shownBodyMass() : com::kUnloadedMass;
}

} // namespace

void com::onTriggerStay(engine::Collider& other) {
    bodies* b = other.gameObject()->getComponent<bodies>();
    if (!b) return;
    if (truck_.get() != b) carryLoad(*b, unloadedMass(*b));
    if (b->controllerV3) b->controllerV3->centerOfMass = marker(*b, 1);
    show(marker(*b, 0), false);
    if (engine::RigidBody* body = truckBody(*b)) body->mass = kLoadedMass;
}

void com::onTriggerExit(engine::Collider& other) {
    bodies* b = other.gameObject()->getComponent<bodies>();
    if (!b) return;
    show(marker(*b, 0), true);
    if (b->controllerV3) b->controllerV3->centerOfMass = marker(*b, 0);
    if (engine::RigidBody* body = truckBody(*b)) body->mass = unloadedMass(*b);
    if (truck_.get() == b) unload();
}

bodies* com::loadedTruck() const {
    return truck_.get();
}

void com::onLoaded() {
    // Room for a truck's wheels before the first one drives in: loading it happens
    // mid-level, in a frame of its own.
    constexpr std::size_t kWheels = 16;
    unloaded_.wheels.reserve(kWheels);
}

void com::onDestroy() {
    unload();
}

// A loaded truck is built to carry its load: its springs, dampers and anti-roll bars take
// the weight in proportion, so it rides as high and settles as quickly as it does empty
// (on its empty springs 40 t sits on the bump stops and pitches on every bump and brake),
// and its brakes are stronger, though by less than the weight grew.
void com::carryLoad(bodies& b, float unloadedMass) {
    unload();
    engine::VehicleController* v = b.controllerV3.get();
    if (!v) return;
    truck_ = &b;
    const float ratio = kLoadedMass / std::max(unloadedMass, 1.0f);
    const float brakes = std::pow(ratio, kBrakeGrowth);
    unloaded_.brakeTorque = v->brakeTorque;
    unloaded_.handbrakeTorque = v->handbrakeTorque;
    unloaded_.antiRollStiffness = v->antiRollStiffness;
    v->brakeTorque *= brakes;
    v->handbrakeTorque *= brakes;
    v->antiRollStiffness *= ratio;
    unloaded_.wheels.reserve(static_cast<std::size_t>(v->wheelCount()));
    for (int i = 0; i < v->wheelCount(); ++i) {
        engine::WheelCollider* w = v->wheelAt(i);
        if (!w) continue;
        unloaded_.wheels.push_back({w, w->suspensionSpring, w->suspensionDamper});
        w->suspensionSpring *= ratio;
        w->suspensionDamper *= ratio;
    }
}

void com::unload() {
    bodies* b = truck_.get();
    truck_.reset();
    if (b)
        if (engine::VehicleController* v = b->controllerV3.get()) {
            v->brakeTorque = unloaded_.brakeTorque;
            v->handbrakeTorque = unloaded_.handbrakeTorque;
            v->antiRollStiffness = unloaded_.antiRollStiffness;
        }
    for (const Wheel& w : unloaded_.wheels)
        if (engine::WheelCollider* wheel = w.wheel.get()) {
            wheel->suspensionSpring = w.spring;
            wheel->suspensionDamper = w.damper;
        }
    unloaded_ = Chassis();
}

} // namespace game
