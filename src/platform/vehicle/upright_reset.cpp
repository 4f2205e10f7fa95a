/*
 * Physics steps run two timers, one for drive held without movement and one for lying tipped, and
 * either reaching its limit raises the offer. While it stands, the frame update listens for the
 * key. The reset then finds the ground, takes a heading from the nearest stretch of route, moves
 * the body and clears both timers.
 */
#include "platform/vehicle/upright_reset.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/route.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

namespace {
// How high above the truck the ground is looked for, and how far down, metres.
constexpr float kGroundSearchUp = 10.0f;
constexpr float kGroundSearchDown = 60.0f;
} // namespace

void UprightReset::reflect(TypeBuilder<UprightReset>& t) {
    t.field("button", &UprightReset::button);
    t.field("stuckSeconds", &UprightReset::stuckSeconds);
    t.field("stuckKmh", &UprightReset::stuckKmh);
    t.field("tippedSeconds", &UprightReset::tippedSeconds);
    t.field("tippedUp", &UprightReset::tippedUp);
    t.field("lift", &UprightReset::lift);
    t.op("upright", &UprightReset::upright);
}

VehicleController* UprightReset::vehicle() const {
    return gameObject()->getComponent<VehicleController>();
}

void UprightReset::start() {
    offer(false);
}

void UprightReset::offer(bool on) {
    offered_ = on;
    // Compared with the button's own state, not the old offer, so the call in start() hides a
    // button the scene left active.
    if (GameObject* b = button.get(); b && b->activeSelf() != on) b->setActive(on);
}

void UprightReset::fixedUpdate() {
    const float dt = time().fixedDeltaTime();
    VehicleController* v = vehicle();
    if (!v) return;
    const bool driving = v->appliedThrottle() > 0.5f || v->appliedBrake() > 0.5f;
    // Between stuckKmh and twice that, or standing with the pedals released, the time is kept:
    // rocking at 3 km/h with the default of 2 does not restart the count.
    if (driving && v->speedKmh() < stuckKmh)
        stuckFor_ += dt;
    else if (v->speedKmh() > stuckKmh * 2.0f)
        stuckFor_ = 0;
    if (transform().up().y < tippedUp)
        tippedFor_ += dt;
    else
        tippedFor_ = 0;
    const bool want = stuckFor_ >= stuckSeconds || tippedFor_ >= tippedSeconds;
    if (want != offered_) offer(want);
}

void UprightReset::update() {
    if (offered_ && time().timeScale() > 0 && input().keyDown("r")) upright();
}

Vec3 UprightReset::roadHeading(const Vec3& at) const {
    Vec3 heading = flat(transform().forward());
    // With the nose straight up or down, forward has no ground part; the right axis is then level
    // and still gives a direction.
    if (glm::length(heading) < 1e-3f)
        heading = flat(glm::cross(transform().right(), Vec3(0, 1, 0)));
    if (glm::length(heading) < 1e-3f) heading = Vec3(0, 0, 1);
    heading = glm::normalize(heading);
    // Along the level's route where one runs: the nearest stretch of it, the way the
    // truck was going (or the route's way when it was across it).
    const Route* route = world().findObjectOfType<Route>();
    if (!route) return heading;
    const std::vector<Vec3> points = route->positions();
    float best = std::numeric_limits<float>::max();
    Vec3 along = heading;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = flat(points[i]), b = flat(points[i + 1]);
        const Vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        if (len2 < 1e-4f) continue;
        // Clamping keeps the nearest point on the stretch: 14 m along a 10 m one gives 1.4, taken
        // as 1, its end.
        const float s = std::clamp(glm::dot(flat(at) - a, ab) / len2, 0.0f, 1.0f);
        const float d = glm::length(flat(at) - (a + ab * s));
        if (d < best) {
            best = d;
            along = glm::normalize(ab);
        }
    }
    // Only a clearly opposed truck flips it: a dot of -0.5 (120 degrees) does, -0.2 (about 102)
    // keeps the route's way.
    return glm::dot(along, heading) < -0.3f ? -along : along;
}

void UprightReset::upright() {
    RigidBody* body = gameObject()->getComponent<RigidBody>();
    Transform& t = transform();
    Vec3 at = t.position();
    if (PhysicsWorld* physics = physicsOf(world())) {
        // Starting 10 m up, the 60 m ray reaches 50 m below the truck; with no hit, the truck's
        // own position is used.
        const Vec3 from = at + Vec3(0, kGroundSearchUp, 0);
        if (auto hit = physics->raycast(from, Vec3(0, -1, 0), kGroundSearchDown, body))
            at = hit->point;
    }
    const Vec3 heading = roadHeading(at);
    const Quat facing = glm::quatLookAt(-heading, Vec3(0, 1, 0));
    // Stopped dead and put down as the checkpoint reset does: kinematic, moved, released.
    if (body) body->isKinematic = true;
    t.setPositionAndRotation(at + Vec3(0, lift, 0), facing);
    if (body) body->isKinematic = false;
    // After a stuck reset, a timer left past its limit would raise the offer again on the next
    // physics step.
    stuckFor_ = tippedFor_ = 0;
    offer(false);
}

} // namespace engine
