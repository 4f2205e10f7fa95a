#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/camera.h"
#include "platform/media/mesh_renderer.h"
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
    t.field("cabEye", &ChaseCamera::cabEye);
    t.field("cabLookDown", &ChaseCamera::cabLookDown);
    t.field("hideInCab", &ChaseCamera::hideInCab);
    t.field("orbitDegreesPerPixel", &ChaseCamera::orbitDegreesPerPixel);
    t.field("orbitDegreesPerSecond", &ChaseCamera::orbitDegreesPerSecond);
    t.field("orbitReturnSeconds", &ChaseCamera::orbitReturnSeconds);
    t.op("snap", &ChaseCamera::snap);
    t.op("nextView", &ChaseCamera::nextView);
    t.op("setView", &ChaseCamera::setView);
}

int ChaseCamera::view() const {
    const VehicleSettings* s = world().system<VehicleSettings>();
    const int v = s ? s->driveView : Chase;
    return v >= 0 && v < kViews ? v : Chase;
}

void ChaseCamera::setView(int v) {
    VehicleSettings::of(world()).driveView = v >= 0 && v < kViews ? v : Chase;
    orbitYaw_ = orbitPitch_ = 0;
    untouched_ = 0;
    placed_ = false; // a cut, not a glide, to the new place
}

void ChaseCamera::nextView() {
    setView((view() + 1) % kViews);
}

bool ChaseCamera::onScreen() const {
    const Camera* showing = activeCamera(world());
    return showing &&
           (&showing->transform() == &transform() || showing->transform().isChildOf(&transform()));
}

float ChaseCamera::orbitYawDegrees() const {
    return glm::degrees(orbitYaw_);
}

void ChaseCamera::onDisable() {
    // A level's camera takes over from here (a look-at often stays where this camera
    // stood): hand it the chase place, never a seat inside the cab. The truck is seen from
    // outside again.
    if (!isDestroyed() && view() != Chase) place(0, true, Chase);
    showCabHidden(true);
}

void ChaseCamera::update() {
    if (time().timeScale() > 0 && input().keyDown("view")) nextView();
}

namespace {
// Every mesh renderer on `t` and below it, without building a list (this runs every
// frame of the cab view).
template <class F> void forEachRendererBelow(const Transform& t, F&& visit) {
    for (const auto& c : t.gameObject().components())
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) visit(*r);
    for (const Transform* child : t.children())
        forEachRendererBelow(*child, visit);
}
} // namespace

void ChaseCamera::showCabHidden(bool show) {
    // Shown again once; hidden on every frame of the cab view: a model's parts may come
    // after the view began (a model that loads late, a body swapped in), and a view kept
    // from an earlier level begins with the scene.
    if (show && !cabHidden_) return;
    cabHidden_ = !show;
    for (const Ref<GameObject>& o : hideInCab)
        if (GameObject* g = o.get())
            forEachRendererBelow(g->transform(), [show](MeshRenderer& r) { r.visible = show; });
}

void ChaseCamera::placeInCab(GameObject& t) {
    const Transform& tt = t.transform();
    const Quat look = tt.rotation() * glm::angleAxis(glm::radians(cabLookDown), Vec3(1, 0, 0));
    Vec3 at = tt.position() + tt.rotation() * cabEye;
    // A hit jolts the driver too, a little.
    if (shake_ > 1e-3f) {
        const float a = 2.0f * kPi * kShakeHz * shakeTime_;
        at += tt.rotation() * Vec3(std::sin(a), std::sin(a * 1.3f + 1.0f), 0.0f) * shake_ * 0.3f;
    }
    transform().setPositionAndRotation(at, look);
    rest_ = at;
    placed_ = true;
}

void ChaseCamera::orbitInput(float dt, const GameObject& t) {
    Input& in = input();
    const float dx = in.axis("dragx"), dy = in.axis("dragy");
    if (dx != 0) in.setAxis("dragx", 0);
    if (dy != 0) in.setAxis("dragy", 0);
    const float sx = in.axis("lookx"), sy = in.axis("looky");
    const float yaw = dx * orbitDegreesPerPixel + sx * orbitDegreesPerSecond * dt;
    const float pitch = dy * orbitDegreesPerPixel + sy * orbitDegreesPerSecond * dt;
    if (yaw != 0 || pitch != 0) {
        orbitYaw_ = std::remainder(orbitYaw_ + glm::radians(yaw), 2.0f * kPi);
        // From just above the road to nearly overhead.
        orbitPitch_ = std::clamp(orbitPitch_ + glm::radians(pitch), -0.35f, 1.1f);
        untouched_ = 0;
        return;
    }
    const VehicleController* vehicle = t.getComponent<VehicleController>();
    const bool driving = vehicle && std::fabs(vehicle->forwardSpeed()) > kReverseViewSpeed;
    if (driving) untouched_ += dt;
    if (untouched_ >= std::max(orbitReturnSeconds, 0.0f)) {
        // Swing back behind, as the chase view does after a turn.
        const float k = 1.0f - std::exp(-std::max(turnSpeed, 0.0f) * dt);
        orbitYaw_ -= orbitYaw_ * k;
        orbitPitch_ -= orbitPitch_ * k;
    }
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
    place(0, true, view());
}

void ChaseCamera::lateUpdate() {
    place(time().deltaTime(), !placed_, view());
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

void ChaseCamera::place(float dt, bool immediate, int v) {
    GameObject* t = followed();
    if (!t) return;
    // A level's camera of higher depth may be showing the truck from outside meanwhile.
    showCabHidden(v != Cab || !onScreen());
    if (v == Cab) {
        if (dt > 0) watchHits(*t, dt);
        placeInCab(*t);
        return;
    }
    if (v == Orbit) orbitInput(dt, *t);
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
    Vec3 wanted = tt.position() - behind * distance + Vec3(0, height, 0);
    if (v == Orbit) {
        // Round the target at the chase camera's range, turned by the player.
        const float range = std::hypot(distance, height - lookAtHeight);
        const float elevation =
            std::clamp(std::atan2(height - lookAtHeight, distance) + orbitPitch_, -0.2f, 1.4f);
        const float around = yaw_ + orbitYaw_;
        const Vec3 dir(std::sin(around), 0.0f, std::cos(around));
        wanted = look - dir * range * std::cos(elevation) + Vec3(0, range * std::sin(elevation), 0);
        // Turned by hand it goes where it is told at once; it eases only when swinging back.
        if (untouched_ == 0) immediate = true;
    } else if (lookAhead > 0) {
        look += behind * lookAhead;
    }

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
