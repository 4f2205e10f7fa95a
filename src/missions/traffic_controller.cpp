#include "missions/traffic_controller.h"

#include <glm/geometric.hpp>

#include "platform/core/game_time.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/path_follower.h"

namespace game {

void controller::reflect(engine::TypeBuilder<controller>& t) {
    t.field("mMove", &controller::mMove)
        .field("stopSpeed", &controller::stopSpeed)
        .field("moveSpeed", &controller::moveSpeed)
        .field("yieldSeconds", &controller::yieldSeconds);
    t.op("moveOn", &controller::moveOn);
}

void controller::start() {
    mMove = engine::Ref<engine::PathFollower>(gameObject()->getComponent<engine::PathFollower>());
}

void controller::update() {
    if (yieldLeft_ > 0) yieldLeft_ -= time().deltaTime();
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
