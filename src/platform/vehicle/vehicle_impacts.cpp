#include "platform/vehicle/vehicle_impacts.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace engine {

namespace {
// A contact whose normal leans further from level than this is ground, not a wall.
constexpr float kWallNormalMaxUp = 0.6f;
} // namespace

void VehicleImpacts::reflect(TypeBuilder<VehicleImpacts>& t) {
    t.field("minImpactSpeed", &VehicleImpacts::minImpactSpeed);
    t.field("fullImpactSpeed", &VehicleImpacts::fullImpactSpeed);
    t.field("bounce", &VehicleImpacts::bounce);
    t.field("slideKeep", &VehicleImpacts::slideKeep);
    t.field("sound", &VehicleImpacts::sound);
    t.field("sparks", &VehicleImpacts::sparks);
    t.field("maxSparks", &VehicleImpacts::maxSparks);
}

void VehicleImpacts::onCollisionEnter(const Collision& c) {
    RigidBody* body = gameObject()->getComponent<RigidBody>();
    if (!body || body->isKinematic) return;
    // The other side's velocity relative to ours, along the normal toward us: how fast
    // we were closing on it.
    const float approach = glm::dot(c.relativeVelocity, c.normal);
    if (approach < minImpactSpeed) return;
    const float strength =
        std::clamp(approach / std::max(fullImpactSpeed, minImpactSpeed + 0.1f), 0.0f, 1.0f);
    ++hits_;
    lastStrength_ = strength;
    lastPoint_ = c.point;

    // Walls and buildings (static or moved by code) only: other bodies take their share
    // of the hit in the solver.
    const bool immovable = !c.rigidbody || c.rigidbody->isKinematic;
    if (immovable && std::fabs(c.normal.y) < kWallNormalMaxUp) {
        // The solver stopped us dead against it; put back a spring off the wall and most
        // of the speed along it, keeping what we do up and down.
        Vec3 n(c.normal.x, 0.0f, c.normal.z);
        n = glm::normalize(n);
        const Vec3 before = -c.relativeVelocity;
        Vec3 along = before - n * glm::dot(before, n);
        along.y = 0;
        const Vec3 now = body->velocity();
        body->setVelocity(along * std::clamp(slideKeep, 0.0f, 1.0f) +
                          n * (approach * std::clamp(bounce, 0.0f, 1.0f)) + Vec3(0, now.y, 0));
    }

    if (AudioSource* s = sound.get(); s && s->clip) s->playOneShot(s->clip, 0.3f + 0.7f * strength);
    if (ParticleSystem* p = sparks.get()) {
        p->transform().setPosition(c.point);
        p->emit(std::max(1, static_cast<int>(std::round(maxSparks * strength))));
    }
}

} // namespace engine
