#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

Collider* WheelCollider::groundCollider() const {
    return grounded_ ? ground_.get() : nullptr;
}

namespace {
// Share of the sideways slip a tyre takes out per step when it has the grip: below 1 so
// four tyres pulling at once do not overshoot and shake the body.
constexpr float kSideCorrection = 0.5f;
// A braked tyre slower than this along the ground (m/s) has stopped and grips in place.
constexpr float kHoldSpeed = 0.05f;
// A held tyre dragged further than this from where it stopped has been overpowered: it
// lets go and finds a new place once it has stopped again.
constexpr float kHoldSlipMetres = 0.1f;
// Share of the distance from the held place taken back per step: small enough that the
// tyres of a body pulling back together do not overshoot.
constexpr float kHoldReturn = 0.1f;
} // namespace

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius);
    t.field("suspensionDistance", &WheelCollider::suspensionDistance);
    t.field("suspensionSpring", &WheelCollider::suspensionSpring);
    t.field("suspensionDamper", &WheelCollider::suspensionDamper);
    t.field("forwardGrip", &WheelCollider::forwardGrip);
    t.field("sidewaysGrip", &WheelCollider::sidewaysGrip);
    t.field("rollInfluence", &WheelCollider::rollInfluence);
    t.field("rollingResistance", &WheelCollider::rollingResistance);
    t.field("loadSensitivity", &WheelCollider::loadSensitivity);
    t.field("motorTorque", &WheelCollider::motorTorque);
    t.field("brakeTorque", &WheelCollider::brakeTorque);
    t.field("steerAngle", &WheelCollider::steerAngle);
    t.field("wheelModel", &WheelCollider::wheelModel);
}

RigidBody* WheelCollider::attachedRigidbody() const {
    // Looked up again only when bodies came or went, the wheel was switched off and on,
    // or it (or an ancestor) was moved under another parent.
    if (physics_ && body_ && bodyGeneration_ == physics_->bodyGeneration()) return body_;
    body_ = nullptr;
    if (!gameObject()) return nullptr;
    RigidBody* found = gameObject()->getComponentInParent<RigidBody>();
    // Only a body in the simulation is kept: it leaves it (and changes the generation)
    // before it can be destroyed. One not in it yet is found again on the next call.
    if (found && physics_ && found->bulletBody()) {
        body_ = found;
        bodyGeneration_ = physics_->bodyGeneration();
    }
    return found;
}

void WheelCollider::onEnable() {
    if (PhysicsWorld* p = physicsOf(world())) p->addWheel(*this);
}

void WheelCollider::onTransformParentChanged() {
    body_ = nullptr;
    anchored_ = false;
}

void WheelCollider::onDisable() {
    if (physics_) physics_->removeWheel(*this);
    body_ = nullptr;
    grounded_ = false;
    normalForce_ = 0;
    anchored_ = false;
}

bool WheelCollider::groundRay(const RigidBody* body, Vec3& origin, Vec3& down, float& reach) const {
    if (!body || !body->bulletBody() || body->isKinematic || radius <= 0) return false;
    origin = transform().position();
    down = -body->transform().up();
    reach = std::max(suspensionDistance, 0.0f) + radius;
    return true;
}

void WheelCollider::applyForces(PhysicsWorld& physics, float dt, int wheelsOnBody) {
    RigidBody* body = attachedRigidbody();
    Vec3 origin, down;
    float reach = 0;
    if (!groundRay(body, origin, down, reach) || dt <= 0) {
        grounded_ = false;
        normalForce_ = 0;
        return;
    }
    const Vec3 up = -down;
    const float travel = std::max(suspensionDistance, 0.0f);
    const auto hit = physics.wheelRaycast(rayGroup_, origin, down, reach, body);
    if (!hit) {
        grounded_ = false;
        compression_ = 0;
        normalForce_ = 0;
        forwardSlip_ = sidewaysSlip_ = 0;
        anchored_ = false;
        // A wheel in the air spins down slowly.
        angularVelocity_ *= 0.98f;
        return;
    }
    grounded_ = true;
    contactPoint_ = hit->point;
    // Ids are never reused, so an equal id is the same, live collider.
    const std::uint64_t groundId = hit->collider ? hit->collider->colliderId() : 0;
    if (groundId != groundId_ || !groundId) {
        ground_ = Ref<Collider>(hit->collider);
        groundId_ = groundId;
    }

    // Suspension: spring on the travel used, damper on its rate; it only pushes.
    const float compression = reach - hit->distance;
    const float rate = (compression - compression_) / dt;
    compression_ = compression;
    float load = suspensionSpring * compression + suspensionDamper * rate;
    // Past the end of its travel the suspension hits its stop, which is far stiffer.
    if (compression > travel) load += suspensionSpring * 10.0f * (compression - travel);
    load = std::max(load, 0.0f);
    normalForce_ = load;
    // The road pushes back along its normal: pushed along the body's tilted up axis, the
    // springs of a nose-down truck would shove it forward with nothing to hold them. A
    // normal far from the body's up (the edge of a kerb) pushes along the up axis.
    const Vec3 n = hit->normal;
    constexpr float kSameSurface = 0.9f; // cosine of about 25 degrees
    body->addForceAtPosition((glm::dot(n, up) > kSameSurface ? n : up) * load, hit->point);

    // Tyre axes on the ground.
    const Vec3 bodyForward = body->transform().forward();
    Vec3 forward = glm::angleAxis(glm::radians(steerAngle), up) * bodyForward;
    forward -= n * glm::dot(forward, n);
    if (glm::length(forward) < 1e-4f) return; // standing on a wall
    forward = glm::normalize(forward);
    const Vec3 side = glm::normalize(glm::cross(n, forward));

    Vec3 v = body->pointVelocity(hit->point);
    if (hit->rigidbody) v -= hit->rigidbody->pointVelocity(hit->point);
    const float along = glm::dot(v, forward);
    const float across = glm::dot(v, side);
    angularVelocity_ = along / radius;

    // The wheel's share of the body: what it must stop within one step.
    const float share =
        std::max(body->mass, 0.001f) / static_cast<float>(std::max(wheelsOnBody, 1));
    float stopAlong = -along * share / dt;
    float lateral = -across * share / dt * kSideCorrection;
    // A braked tyre that has stopped on fixed ground holds where it stands: it takes the
    // slope's pull on its share as well (without it, gravity adds a little speed every
    // step that the brake only takes out the next, and the vehicle creeps downhill) and
    // pulls back what it was dragged.
    const bool holdable = brakeTorque > 0 && motorTorque == 0 && !hit->rigidbody;
    if (holdable && (anchored_ || std::fabs(along) < kHoldSpeed)) {
        if (!anchored_) {
            anchored_ = true;
            anchor_ = hit->point;
        }
        const Vec3 dragged = hit->point - anchor_;
        if (glm::length(dragged - n * glm::dot(dragged, n)) > kHoldSlipMetres) {
            anchored_ = false;
        } else {
            const Vec3 g = physics.gravity();
            stopAlong -=
                (glm::dot(g, forward) + glm::dot(dragged, forward) * kHoldReturn / (dt * dt)) *
                share;
            lateral -=
                (glm::dot(g, side) + glm::dot(dragged, side) * kHoldReturn / (dt * dt)) * share;
        }
    } else {
        anchored_ = false;
    }
    const float brakeLimit =
        std::max(brakeTorque, 0.0f) / radius + std::max(rollingResistance, 0.0f) * load;
    const float brake = std::clamp(stopAlong, -brakeLimit, brakeLimit);
    const float longitudinal = motorTorque / radius + brake;

    // Friction ellipse: the tyre gives what it can along and across together, a little
    // less per newton the more of the body it carries.
    const float evenLoad = share * 9.81f;
    const float loaded =
        std::clamp(1.0f - std::max(loadSensitivity, 0.0f) * (load / evenLoad - 1.0f), 0.5f, 1.2f);
    const float gripAlong = std::max(forwardGrip, 0.0f) * load * loaded;
    const float gripAcross = std::max(sidewaysGrip, 0.0f) * load * loaded;
    const float ux = gripAlong > 0 ? longitudinal / gripAlong : 0.0f;
    const float uy = gripAcross > 0 ? lateral / gripAcross : 0.0f;
    forwardSlip_ = ux;
    sidewaysSlip_ = uy;
    const float demand = std::sqrt(ux * ux + uy * uy);
    const float scale = demand > 1.0f ? 1.0f / demand : 1.0f;
    const float fx = (gripAlong > 0 ? longitudinal : 0.0f) * scale;
    const float fy = (gripAcross > 0 ? lateral : 0.0f) * scale;

    // Tyre forces act at the contact patch, raised toward the centre of mass by how
    // little of their rolling moment the body should feel.
    const Vec3 com = body->worldCenterOfMass();
    const float height = glm::dot(com - hit->point, up);
    const Vec3 at = hit->point + up * height * (1.0f - std::clamp(rollInfluence, 0.0f, 1.0f));
    body->addForceAtPosition(forward * fx + side * fy, at);
}

namespace {
// The pose of `t` in the frame of its ancestor `frame` (position and rotation), when every
// object on the way, `t` included, has unit scale; false when one does not or `frame` is
// not above `t`. Objects sitting at their parent's origin unturned cost a compare each.
bool unscaledPoseUnder(const Transform& t, const Transform& frame, Vec3& position, Quat& rotation) {
    position = Vec3(0.0f);
    rotation = Quat(1, 0, 0, 0);
    for (const Transform* at = &t; at != &frame; at = at->parent()) {
        if (!at || at->localScale() != Vec3(1.0f)) return false;
        const Quat& q = at->localRotation();
        if (q != Quat(1, 0, 0, 0)) {
            position = q * position;
            rotation = q * rotation;
        }
        position += at->localPosition();
    }
    return true;
}

// True when `t` and every object above it have unit scale, so that a world distance is
// the same distance in `t`'s own frame.
bool unscaledUpToRoot(const Transform& t) {
    for (const Transform* at = &t; at; at = at->parent())
        if (at->localScale() != Vec3(1.0f)) return false;
    return true;
}
} // namespace

void WheelCollider::placeModel(float dt) {
    spinDegrees_ = std::fmod(spinDegrees_ + glm::degrees(angularVelocity_) * dt, 360.0f);
    GameObject* model = wheelModel.get();
    if (!model) return;
    RigidBody* body = attachedRigidbody();
    const Transform& frame = body ? body->transform() : transform();
    const float travel = std::max(suspensionDistance, 0.0f);
    const float drop = grounded_ ? std::clamp(travel - compression_, 0.0f, travel) : travel;
    const Quat steerAndSpin = glm::angleAxis(glm::radians(steerAngle), Vec3(0, 1, 0)) *
                              glm::angleAxis(glm::radians(spinDegrees_), Vec3(1, 0, 0));
    Transform& placed = model->transform();

    // The model usually hangs under the body, as the wheel does: its local pose then
    // follows from the wheel's place on the body alone, without reading world poses the
    // step has just made stale (and a matrix inverse of the model's parent to undo them).
    Vec3 wheelAt, parentAt;
    Quat wheelTurn, parentTurn;
    if (placed.parent() && unscaledPoseUnder(transform(), frame, wheelAt, wheelTurn) &&
        unscaledPoseUnder(*placed.parent(), frame, parentAt, parentTurn) &&
        unscaledUpToRoot(frame)) {
        const Vec3 centre = wheelAt - Vec3(0.0f, drop, 0.0f);
        const Quat back = glm::conjugate(parentTurn);
        placed.setLocalPosition(back * (centre - parentAt));
        placed.setLocalRotation(back * steerAndSpin);
        return;
    }
    const Vec3 centre = transform().position() - frame.up() * drop;
    placed.setPositionAndRotation(centre, frame.rotation() * steerAndSpin);
}

} // namespace engine
