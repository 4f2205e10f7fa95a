#include "platform/physics/configurable_joint.h"

#include <btBulletDynamicsCommon.h>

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

void ConfigurableJoint::onEnable() {
    if (PhysicsWorld* p = physicsOf(world())) p->addJoint(*this);
}

void ConfigurableJoint::onDisable() {
    if (physics_) physics_->removeJoint(*this);
}

} // namespace engine
