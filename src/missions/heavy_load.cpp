#include "missions/heavy_load.h"

#include "common/show.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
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

} // namespace

void com::onTriggerStay(engine::Collider& other) {
    bodies* b = other.gameObject()->getComponent<bodies>();
    if (!b) return;
    if (b->controllerV3) b->controllerV3->centerOfMass = marker(*b, 1);
    show(marker(*b, 0), false);
    if (engine::RigidBody* body = truckBody(*b)) body->mass = kLoadedMass;
}

void com::onTriggerExit(engine::Collider& other) {
    bodies* b = other.gameObject()->getComponent<bodies>();
    if (!b) return;
    show(marker(*b, 0), true);
    if (b->controllerV3) b->controllerV3->centerOfMass = marker(*b, 0);
    // Back to the unloaded truck whatever it weighed on the way in: the body on show
    // knows its own weight; a body that names none drives at the plain unloaded mass.
    const float unloaded = b->shownBodyMass() > 0 ? b->shownBodyMass() : kUnloadedMass;
    if (engine::RigidBody* body = truckBody(*b)) body->mass = unloaded;
}

} // namespace game
