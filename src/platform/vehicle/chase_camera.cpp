#include "platform/vehicle/chase_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target);
    t.field("height", &ChaseCamera::height);
    t.field("distance", &ChaseCamera::distance);
    t.field("lookAtHeight", &ChaseCamera::lookAtHeight);
    t.field("followSpeed", &ChaseCamera::followSpeed);
    t.field("turnSpeed", &ChaseCamera::turnSpeed);
    t.op("snap", &ChaseCamera::snap);
}

GameObject* ChaseCamera::followed() const {
    if (GameObject* t = target.get()) return t;
    VehicleManager* m = VehicleManager::find(world());
    VehicleController* v = m ? m->activePlayerVehicle.get() : nullptr;
    return v ? v->gameObject() : nullptr;
}

void ChaseCamera::onEnable() {
    placed_ = false;
}

void ChaseCamera::snap() {
    place(0, true);
}

void ChaseCamera::lateUpdate() {
    place(time().deltaTime(), !placed_);
}

void ChaseCamera::place(float dt, bool immediate) {
    GameObject* t = followed();
    if (!t) return;
    const Transform& tt = t->transform();
    const Vec3 f = tt.forward();
    const float targetYaw = std::atan2(f.x, f.z);
    if (immediate) {
        yaw_ = targetYaw;
    } else {
        // Turn the short way round toward the target's heading.
        float diff = std::remainder(targetYaw - yaw_, 2.0f * 3.14159265f);
        yaw_ += diff * (1.0f - std::exp(-std::max(turnSpeed, 0.0f) * dt));
    }
    const Vec3 behind(std::sin(yaw_), 0.0f, std::cos(yaw_));
    const Vec3 wanted = tt.position() - behind * distance + Vec3(0, height, 0);
    Transform& me = transform();
    if (immediate) {
        me.setPosition(wanted);
    } else {
        const float k = 1.0f - std::exp(-std::max(followSpeed, 0.0f) * dt);
        me.setPosition(me.position() + (wanted - me.position()) * k);
    }
    me.lookAt(tt.position() + Vec3(0, lookAtHeight, 0));
    placed_ = true;
}

} // namespace engine
