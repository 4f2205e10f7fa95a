/*
 * Passes motion and force calls on to the Bullet body, and joins or leaves the physics world as
 * the component is enabled, disabled or destroyed. Without a Bullet body, or while kinematic,
 * velocities read as zero and writes and forces are dropped.
 */
#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_tags.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/riding_triggers.h"

namespace engine {

using namespace physics_detail;

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.field("mass", &RigidBody::mass);
    t.field("isKinematic", &RigidBody::isKinematic);
    t.field("useGravity", &RigidBody::useGravity);
    t.field("resting", &RigidBody::resting);
    t.field("drag", &RigidBody::drag);
    t.field("angularDrag", &RigidBody::angularDrag);
    t.field("centerOfMass", &RigidBody::centerOfMass);
}

const std::vector<Collider*>& bodyColliders(const RigidBody& body) {
    return body.colliders_;
}
Vec3 stepStartVelocity(const RigidBody& body) {
    return body.stepStartVelocity_;
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() {
    // Runs before the members are destroyed, so the world lets go while the Bullet body and its
    // compound still exist.
    if (physics_) physics_->removeBody(*this);
}

void RigidBody::onEnable() {
    if (PhysicsWorld* p = physicsOf(world())) p->addBody(*this);
}

void RigidBody::onDisable() {
    if (physics_) physics_->removeBody(*this);
}

Vec3 RigidBody::velocity() const {
    // Tests the field itself, so a switch to kinematic counts here at once, before the next step
    // applies it.
    if (!body_ || isKinematic) return Vec3(0.0f);
    return toVec(body_->getLinearVelocity());
}

void RigidBody::setVelocity(const Vec3& v) {
    if (body_ && !isKinematic) body_->setLinearVelocity(toBt(v));
}

Vec3 RigidBody::angularVelocity() const {
    if (!body_ || isKinematic) return Vec3(0.0f);
    return toVec(body_->getAngularVelocity());
}

void RigidBody::setAngularVelocity(const Vec3& w) {
    if (body_ && !isKinematic) body_->setAngularVelocity(toBt(w));
}

// Adds the spin's share at the offset from the centre of mass: velocity (10, 0, 0) and spin (0, 2,
// 0) at offset (0, 0, 3) give (16, 0, 0).
Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
    if (!body_ || isKinematic) return Vec3(0.0f);
    return toVec(
        body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (body_) return toVec(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass;
}

void RigidBody::addForce(const Vec3& f) {
    if (body_ && !isKinematic) body_->applyCentralForce(toBt(f));
}

void RigidBody::addRelativeForce(const Vec3& f) {
    addForce(transform().rotation() * f);
}

// The offset from the centre of mass makes the torque: 100 N along Z, 2 m out on X, adds -200 N·m
// about Y.
void RigidBody::addForceAtPosition(const Vec3& f, const Vec3& p) {
    if (body_ && !isKinematic)
        body_->applyForce(toBt(f), toBt(p) - body_->getCenterOfMassPosition());
}

void RigidBody::addTorque(const Vec3& t) {
    if (body_ && !isKinematic) body_->applyTorque(toBt(t));
}

// Changes the velocity at once, using the mass Bullet last got: 500 N·s on 1000 kg adds 0.5 m/s.
void RigidBody::addImpulse(const Vec3& i) {
    if (body_ && !isKinematic) body_->applyCentralImpulse(toBt(i));
}

} // namespace engine
