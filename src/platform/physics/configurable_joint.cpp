#include "platform/physics/configurable_joint.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/hitch_point.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

void ConfigurableJoint::reflect(TypeBuilder<ConfigurableJoint>& t) {
    t.field("connectedBody", &ConfigurableJoint::connectedBody);
    t.field("anchor", &ConfigurableJoint::anchor);
    t.field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigureConnectedAnchor);
    t.field("connectedAnchor", &ConfigurableJoint::connectedAnchor);
    t.field("xMotion", &ConfigurableJoint::xMotion);
    t.field("yMotion", &ConfigurableJoint::yMotion);
    t.field("zMotion", &ConfigurableJoint::zMotion);
    t.field("linearLimit", &ConfigurableJoint::linearLimit);
    t.field("angularXMotion", &ConfigurableJoint::angularXMotion);
    t.field("angularYMotion", &ConfigurableJoint::angularYMotion);
    t.field("angularZMotion", &ConfigurableJoint::angularZMotion);
    t.field("angularXLimit", &ConfigurableJoint::angularXLimit);
    t.field("angularYLimit", &ConfigurableJoint::angularYLimit);
    t.field("angularZLimit", &ConfigurableJoint::angularZLimit);
    t.field("limitStiffness", &ConfigurableJoint::limitStiffness);
}

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() {
    if (physics_) physics_->removeJoint(*this);
}

RigidBody* ConfigurableJoint::body() const {
    return gameObject() ? gameObject()->getComponent<RigidBody>() : nullptr;
}

Vec3 ConfigurableJoint::currentAngles() const {
    if (!constraint_) return Vec3(0.0f);
    constraint_->calculateTransforms();
    const float deg = 180.0f / 3.14159265f;
    return {constraint_->getAngle(0) * deg, constraint_->getAngle(1) * deg,
            constraint_->getAngle(2) * deg};
}

namespace {

// The joint's angles (yaw first, pitch in the middle, as the constraint reads them) from
// the two frames' axes: only what the limit check needs, without the constraint's full
// set-up of axes and linear offsets, and only for the axes whose limit can be reached
// (`bounded`); the others read 0.
btVector3 jointAngles(const btMatrix3x3& frameA, const btMatrix3x3& frameB, const bool bounded[3]) {
    // Element (r, c) of frameA^T * frameB.
    auto relative = [&](int r, int c) { return frameA.getColumn(r).dot(frameB.getColumn(c)); };
    btVector3 angles(0, 0, 0);
    if (bounded[0]) angles[0] = std::asin(std::clamp(-relative(2, 1), btScalar(-1), btScalar(1)));
    if (bounded[1]) angles[1] = std::atan2(relative(2, 0), relative(2, 2));
    if (bounded[2]) angles[2] = std::atan2(relative(0, 1), relative(1, 1));
    return angles;
}

} // namespace

void ConfigurableJoint::engageNearLimits(float stepSeconds) {
    if (!constraint_) return;
    btGeneric6DofSpring2Constraint& c = *constraint_;
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const btTransform& poseA = a.getCenterOfMassTransform();
    const btVector3 pivot = poseA * c.getFrameOffsetA().getOrigin();
    // A free or locked axis has no limit to come near.
    bool bounded[3];
    for (int axis = 0; axis < 3; ++axis)
        bounded[axis] = angularLower_[axis] < angularUpper_[axis];
    const btVector3 angles = jointAngles(
        poseA.getBasis() * c.getFrameOffsetA().getBasis(),
        b.getCenterOfMassTransform().getBasis() * c.getFrameOffsetB().getBasis(), bounded);
    // How fast a body turns about the pivot when it moves past the pivot as the other
    // body carries it: a shove at the centre of mass swings a body without spinning it.
    auto swing = [&](const btRigidBody& self, const btRigidBody& other) {
        const btVector3 r = self.getCenterOfMassPosition() - pivot;
        const btScalar r2 = r.length2();
        if (r2 < btScalar(1e-6)) return btScalar(0);
        const btVector3 carried =
            other.getVelocityInLocalPoint(pivot - other.getCenterOfMassPosition());
        return r.cross(self.getLinearVelocity() - carried).length() / r2;
    };
    // The whole relative spin counts toward every axis: never less than its share.
    const btScalar turning =
        (a.getAngularVelocity() - b.getAngularVelocity()).length() + swing(a, b) + swing(b, a);
    // A limit's rows start pushing once the bodies close on it by more than its stiffness
    // share of the gap in one step; engaged well before that (twice the closing speed and
    // two degrees to spare) the solve is the same as with the limit always in.
    const float stiffness = std::clamp(limitStiffness, 0.01f, 1.0f);
    constexpr float kSpare = 2.0f * 3.14159265f / 180.0f;
    bool changed = false;
    // Without a hitch point the constraint holds the linear axes too.
    bool needed = point_ == nullptr;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = angularLower_[axis], hi = angularUpper_[axis];
        if (lo == hi) needed = true; // locked: always in
        if (lo >= hi) continue;      // free, or locked
        const float angle = angles[axis];
        const float gap = std::min(angle - lo, hi - angle);
        const float closing = turning * stepSeconds;
        const bool near = gap < 2.0f * closing / stiffness + kSpare;
        needed = needed || near;
        if (near == limitEngaged_[axis]) continue;
        limitEngaged_[axis] = near;
        changed = true;
    }
    if (needed != c.isEnabled()) c.setEnabled(needed);
    if (!changed) return;
    btVector3 lower, upper;
    for (int axis = 0; axis < 3; ++axis) {
        lower[axis] = limitEngaged_[axis] ? angularLower_[axis] : 1.0f;
        upper[axis] = limitEngaged_[axis] ? angularUpper_[axis] : -1.0f;
    }
    c.setAngularLowerLimit(lower);
    c.setAngularUpperLimit(upper);
}

void ConfigurableJoint::onEnable() {
    if (PhysicsWorld* p = physicsOf(world())) p->addJoint(*this);
}

void ConfigurableJoint::onDisable() {
    if (physics_) physics_->removeJoint(*this);
}

} // namespace engine
