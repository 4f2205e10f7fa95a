/*
 * Puts cargo on the player's truck and runs the parachute drop. cargoManager switches on the child
 * for the current level; cargoLoad freezes its pieces, waits, then sets them on the active
 * vehicle's bed and lets them go at the truck's speed. Separately, one trigger shows the parachute
 * and plays its clip, and a touch on the load hides it again.
 */
#include "missions/cargo.h"

#include "common/run_state.h"
#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

// --- cargoManager --------------------------------------------------------------------

void cargoManager::reflect(engine::TypeBuilder<cargoManager>& t) {
    t.op("activeCargo", &cargoManager::activeCargo);
}

void cargoManager::start() {
    activeCargo();
}

void cargoManager::activeCargo() {
    // Level 0 picks the first child. The other children are not switched off here, so they have to
    // be inactive in the scene.
    if (engine::Transform* set = transform().child(runState.currentLevel))
        set->gameObject().setActive(true);
}

// --- cargoLoad -----------------------------------------------------------------------

void cargoLoad::reflect(engine::TypeBuilder<cargoLoad>& t) {
    t.field("loadAfterSeconds", &cargoLoad::loadAfterSeconds)
        .field("bedOffset", &cargoLoad::bedOffset);
    // The name matches the string start passes to invoke; change both together.
    t.op("load", &cargoLoad::load);
}

void cargoLoad::start() {
    // Held still until loaded: a piece let go before the truck is under it would fall to
    // the road and fail the level before it began.
    for (auto* body : gameObject()->getComponentsInChildren<engine::RigidBody>())
        body->isKinematic = true;
    invoke("load", loadAfterSeconds);
}

void cargoLoad::load() {
    engine::VehicleManager* m = engine::VehicleManager::find(world());
    engine::VehicleController* v = m ? m->activePlayerVehicle.get() : nullptr;
    // With no active vehicle the pieces stay kinematic and loaded_ stays false; load does not
    // schedule another try.
    if (!v) return;
    engine::Transform& truck = v->transform();
    float top = 1.5f;
    // The shell's top in the truck's own space: center.y 1.0 and size.y 2.0 give 2.0, so the set
    // lands at 2.02, just clear of the surface. Without a box collider 1.5 is used.
    if (auto* shell = v->gameObject()->getComponent<engine::BoxCollider>())
        top = shell->center.y + shell->size.y / 2;
    transform().setPositionAndRotation(truck.transformPoint({0, top + 0.02f, bedOffset}),
                                       truck.rotation());
    for (auto* body : gameObject()->getComponentsInChildren<engine::RigidBody>()) {
        body->isKinematic = false;
        // The pieces take on the truck's velocity, so a truck already rolling does not slide out
        // from under them.
        body->setVelocity(v->gameObject()->getComponent<engine::RigidBody>()
                              ? v->gameObject()->getComponent<engine::RigidBody>()->velocity()
                              : engine::Vec3(0.0f));
    }
    loaded_ = true;
}

// --- parachute -----------------------------------------------------------------------

void parachuitcontroller::reflect(engine::TypeBuilder<parachuitcontroller>& t) {
    t.field("anim", &parachuitcontroller::anim).field("parasuit", &parachuitcontroller::parasuit);
}

void parachuitcontroller::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    if (engine::GameObject* p = parasuit.get()) p->setActive(true);
    if (engine::Animation* a = anim.get()) {
        a->setLoop("Parachuit animation", false);
        a->playClip("Parachuit animation");
    }
}

void off_parachut::reflect(engine::TypeBuilder<off_parachut>& t) {
    t.field("parachuit", &off_parachut::parachuit);
}

void off_parachut::onCollisionEnter(const engine::Collision&) {
    if (engine::GameObject* p = parachuit.get()) p->setActive(false);
}

void off_parachut::onTriggerEnter(engine::Collider&) {
    if (engine::GameObject* p = parachuit.get()) p->setActive(false);
}

} // namespace game
