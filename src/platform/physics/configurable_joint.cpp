#include "platform/physics/configurable_joint.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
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

void ConfigurableJoint::engageNearLimits(float stepSeconds) {
    if (!constraint_) return;
    btGeneric6DofSpring2Constraint& c = *constraint_;
    c.calculateTransforms();
    const btRigidBody& a = c.getRigidBodyA();
    const btRigidBody& b = c.getRigidBodyB();
    const btVector3 pivot = c.getCalculatedTransformA().getOrigin();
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
    const btVector3 spin = a.getAngularVelocity() - b.getAngularVelocity();
    const btScalar swings = swing(a, b) + swing(b, a);
    // A limit's rows start pushing once the bodies close on it by more than its stiffness
    // share of the gap in one step; engaged well before that (twice the closing speed and
    // two degrees to spare) the solve is the same as with the limit always in.
    const float stiffness = std::clamp(limitStiffness, 0.01f, 1.0f);
    constexpr float kSpare = 2.0f * 3.14159265f / 180.0f;
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = angularLower_[axis], hi = angularUpper_[axis];
        if (lo >= hi) continue; // free, or locked (always in)
        const float angle = c.getAngle(axis);
        const float gap = std::min(angle - lo, hi - angle);
        const float closing = (std::fabs(spin.dot(c.getAxis(axis))) + swings) * stepSeconds;
        const bool near = gap < 2.0f * closing / stiffness + kSpare;
        if (near == limitEngaged_[axis]) continue;
        limitEngaged_[axis] = near;
        changed = true;
    }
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
