#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_impacts.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
// The most the camera swings ahead into a turn, radians.
constexpr float kMaxLead = 0.6f;
// Backing up slower than this (m/s) does not count as reversing for the view.
constexpr float kReverseViewSpeed = 1.0f;
// How quickly a shake dies away, 1/s, and how fast it shakes, Hz.
constexpr float kShakeDecay = 6.0f;
constexpr float kShakeHz = 11.0f;
} // namespace

void ChaseCamera::reflect(TypeBuilder<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target);
    t.field("height", &ChaseCamera::height);
    t.field("distance", &ChaseCamera::distance);
    t.field("lookAtHeight", &ChaseCamera::lookAtHeight);
    t.field("followSpeed", &ChaseCamera::followSpeed);
    t.field("turnSpeed", &ChaseCamera::turnSpeed);
    t.field("turnLead", &ChaseCamera::turnLead);
    t.field("lookAhead", &ChaseCamera::lookAhead);
    t.field("reverseViewAfter", &ChaseCamera::reverseViewAfter);
    t.field("wallMargin", &ChaseCamera::wallMargin);
    t.field("jolt", &ChaseCamera::jolt);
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

void ChaseCamera::watchHits(GameObject& t, float dt) {
    shakeTime_ += dt;
    shake_ *= std::exp(-kShakeDecay * dt);
    const VehicleImpacts* hits = t.getComponent<VehicleImpacts>();
    if (!hits) return;
    if (hitsSeen_ >= 0 && hits->hitCount() > hitsSeen_)
        shake_ = std::max(shake_, std::max(jolt, 0.0f) * hits->lastStrength());
    hitsSeen_ = hits->hitCount();
}

void ChaseCamera::place(float dt, bool immediate) {
    GameObject* t = followed();
    if (!t) return;
    const Transform& tt = t->transform();
    const Vec3 f = tt.forward();
    float targetYaw = std::atan2(f.x, f.z);

    const VehicleController* vehicle = t->getComponent<VehicleController>();
    const RigidBody* body = t->getComponent<RigidBody>();
    if (vehicle && vehicle->isReversing() && vehicle->forwardSpeed() < -kReverseViewSpeed)
        reversingFor_ += dt;
    else
        reversingFor_ = 0;
    const bool lookBack = reverseViewAfter > 0 && reversingFor_ >= reverseViewAfter;
    if (lookBack) targetYaw += kPi;
    if (body && turnLead > 0 && !lookBack) {
        // Swing ahead into the turn: the yaw the vehicle will have in a moment.
        const float yawRate = glm::dot(body->angularVelocity(), Vec3(0, 1, 0));
        targetYaw += std::clamp(yawRate * turnLead, -kMaxLead, kMaxLead);
    }
    if (immediate) {
        yaw_ = targetYaw;
    } else {
        // Turn the short way round toward the target's heading.
        float diff = std::remainder(targetYaw - yaw_, 2.0f * kPi);
        yaw_ += diff * (1.0f - std::exp(-std::max(turnSpeed, 0.0f) * dt));
    }
    const Vec3 behind(std::sin(yaw_), 0.0f, std::cos(yaw_));
    Vec3 look = tt.position() + Vec3(0, lookAtHeight, 0);
    if (lookAhead > 0) look += behind * lookAhead;
    Vec3 wanted = tt.position() - behind * distance + Vec3(0, height, 0);

    if (wallMargin > 0) {
        // Something solid between the target and the camera: come in front of it.
        if (PhysicsWorld* physics = physicsOf(world())) {
            const Vec3 from = tt.position() + Vec3(0, lookAtHeight, 0);
            const Vec3 line = wanted - from;
            const float length = glm::length(line);
            if (length > 1e-3f) {
                const Vec3 dir = line / length;
                if (auto hit = physics->raycast(from, dir, length, body))
                    wanted = from + dir * std::max(hit->distance - wallMargin, 0.5f);
            }
        }
    }

    // Follow from where the camera rests; the shake goes on top and is not followed.
    if (immediate) {
        rest_ = wanted;
    } else {
        const float k = 1.0f - std::exp(-std::max(followSpeed, 0.0f) * dt);
        const Vec3 next = rest_ + (wanted - rest_) * k;
        // Never lag behind into a wall the camera had to come in front of.
        const bool walled = wallMargin > 0 && glm::length(wanted - tt.position()) <
                                                  glm::length(next - tt.position()) - 1e-3f;
        rest_ = walled ? wanted : next;
    }
    if (dt > 0) watchHits(*t, dt);
    Vec3 at = rest_;
    if (shake_ > 1e-3f) {
        const float a = 2.0f * kPi * kShakeHz * shakeTime_;
        at += Vec3(std::sin(a), std::sin(a * 1.3f + 1.0f), 0.0f) * shake_;
    }
    Transform& me = transform();
    me.setPosition(at);
    me.lookAt(look);
    placed_ = true;
}

} // namespace engine
