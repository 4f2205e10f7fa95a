#include "missions/traffic_controller.h"

#include <glm/geometric.hpp>

#include "platform/core/game_time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/horn.h"
#include "platform/vehicle/path_follower.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

void controller::reflect(engine::TypeBuilder<controller>& t) {
    t.field("mMove", &controller::mMove)
        .field("stopSpeed", &controller::stopSpeed)
        .field("moveSpeed", &controller::moveSpeed)
        .field("yieldSeconds", &controller::yieldSeconds)
        .field("zone", &controller::zone)
        .field("wakeDistance", &controller::wakeDistance);
    t.op("moveOn", &controller::moveOn);
}

void controller::start() {
    mMove = engine::Ref<engine::PathFollower>(gameObject()->getComponent<engine::PathFollower>());
    body_ = gameObject()->getComponent<engine::RigidBody>();
}

void controller::update() {
    if (yieldLeft_ > 0) yieldLeft_ -= time().deltaTime();
    wakeOrSleepZone();
    // Honked at while it blocks the truck: it gives way for its patience's length.
    if (waiting() && engine::Horn::heardAt(world(), transform().position())) moveOn();
}

void controller::wakeOrSleepZone() {
    engine::Collider* trigger = zone.get();
    if (!trigger || wakeDistance <= 0) return;
    // A few looks a second are plenty: at road speeds the gap closes a few metres between.
    nextWakeCheck_ -= time().deltaTime();
    if (nextWakeCheck_ > 0) return;
    nextWakeCheck_ = 0.25f;
    const TruckSwitchManager* trucks = TruckSwitchManager::instance.get();
    const engine::GameObject* truck = trucks ? trucks->currentTruck.get() : nullptr;
    const bool near = truck && glm::distance(truck->transform().position(),
                                             transform().position()) <= wakeDistance;
    // Falling asleep with the truck inside sends the exit, so the car drives on.
    if (trigger->enabled() != near) trigger->setEnabled(near);
    // The body rests with its zone: nothing it could meet is that close.
    if (body_ && body_->isKinematic) body_->resting = !near;
}

void controller::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player") || !mMove) return;
    mMove->setSpeed(yieldLeft_ > 0 ? moveSpeed : stopSpeed);
}

void controller::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player") || !mMove) return;
    mMove->setSpeed(moveSpeed);
}

void controller::moveOn() {
    yieldLeft_ = yieldSeconds;
    if (mMove) mMove->setSpeed(moveSpeed);
}

bool controller::waiting() const {
    return mMove && mMove->speed < moveSpeed && yieldLeft_ <= 0;
}

int controller::moveOnNear(engine::World& world, const engine::Vec3& at, float radiusMetres) {
    int sent = 0;
    for (controller* car : world.findObjectsOfType<controller>()) {
        if (!car->isActiveAndEnabled() || !car->waiting()) continue;
        if (glm::distance(car->transform().position(), at) > radiusMetres) continue;
        car->moveOn();
        ++sent;
    }
    return sent;
}

} // namespace game
