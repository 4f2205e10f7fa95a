/*
 * Couples a parked trailer to the truck and keeps the two together afterwards. TrailerParkingBrake
 * holds the trailer still until a collider with the coupling tag enters the TruvexJoint trigger.
 * couple then snaps the trailer into place, connects the joint, releases the brake with the
 * truck's velocity and changes the camera through trailerAttached. From then on the brake passes
 * the truck's braking on to the trailer's wheels, and followTruck brings the trailer along when
 * the truck is reset. Coupling happens once and is not undone here.
 */
#include "vehicle/trailer_coupling.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace game {

namespace {
// Marks the truck's coupling collider: awake switches on the objects that carry it, onTriggerEnter
// accepts no other tag, and couple disables those colliders again.
constexpr const char* kCouplingTag = "Joint_01";
} // namespace

// --- trailerAttached ------------------------------------------------------------------

void trailerAttached::reflect(engine::TypeBuilder<trailerAttached>& t) {
    t.field("attached", &trailerAttached::attached)
        .field("mCamera", &trailerAttached::mCamera)
        .field("height", &trailerAttached::height)
        .field("distance", &trailerAttached::distance);
    t.op("setCamera", &trailerAttached::setCamera);
}

void trailerAttached::setCamera() {
    if (!mCamera) return;
    // Written once, at coupling, to make the chase camera use the framing set for truck and
    // trailer.
    mCamera->height = height;
    mCamera->distance = distance;
}

// --- TrailerParkingBrake --------------------------------------------------------------

void TrailerParkingBrake::reflect(engine::TypeBuilder<TrailerParkingBrake>& t) {
    t.field("landingGear", &TrailerParkingBrake::landingGear)
        .field("holding", &TrailerParkingBrake::holding)
        .field("wheelBrakeTorque", &TrailerParkingBrake::wheelBrakeTorque)
        .field("towedBy", &TrailerParkingBrake::towedBy);
}

void TrailerParkingBrake::awake() {
    auto* body = gameObject()->getComponent<engine::RigidBody>();
    // A kinematic body is not moved by forces or contacts, so the parked trailer cannot roll away
    // or be pushed before release.
    if (body && holding) body->isKinematic = true;
}

void TrailerParkingBrake::fixedUpdate() {
    if (holding) return;
    engine::VehicleController* truck = towedBy.get();
    // The trailer brakes in proportion to the truck: a share of 0.5 gives half of wheelBrakeTorque
    // on each wheel. With no towing vehicle the share is 0 and the wheels turn freely.
    const float share = truck ? truck->brakingShare() : 0.0f;
    // Collected on the first step after release and kept, which saves a search through the
    // children on later steps. A wheel that has gone since is skipped by the null test below.
    if (wheels_.empty())
        for (engine::WheelCollider* w :
             gameObject()->getComponentsInChildren<engine::WheelCollider>())
            wheels_.emplace_back(w);
    for (const auto& w : wheels_)
        if (engine::WheelCollider* wheel = w.get()) wheel->brakeTorque = wheelBrakeTorque * share;
}

void TrailerParkingBrake::release(const engine::Vec3& velocity) {
    holding = false;
    if (landingGear) landingGear->setActive(false);
    auto* body = gameObject()->getComponent<engine::RigidBody>();
    if (!body) return;
    // Must come before the velocities, because a kinematic body does not take them. Starting at
    // the truck's speed spares the joint a jerk when a moving truck couples.
    body->isKinematic = false;
    body->setVelocity(velocity);
    body->setAngularVelocity(engine::Vec3(0.0f));
}

// --- TruvexJoint ----------------------------------------------------------------------

void TruvexJoint::reflect(engine::TypeBuilder<TruvexJoint>& t) {
    t.field("_ConfigurableJoint", &TruvexJoint::_ConfigurableJoint)
        .field("TruckEngine", &TruvexJoint::TruckEngine)
        .field("parent", &TruvexJoint::parent)
        .field("attached", &TruvexJoint::attached)
        .field("arrow", &TruvexJoint::arrow)
        .field("trailerPoint", &TruvexJoint::trailerPoint)
        .field("trailer", &TruvexJoint::trailer)
        .field("boundary", &TruvexJoint::boundary);
    t.op("followTruck", &TruvexJoint::followTruck);
}

void TruvexJoint::awake() {
    instance = this;
    // The truck's coupling collider is switched on only where there is something to
    // couple: elsewhere a second collider on the truck would be a second arrival at every
    // goal and zone that counts the truck's colliders.
    if (!TruckEngine) return;
    // The true includes inactive children; without it the collider that is to be switched on would
    // not be found.
    for (engine::Collider* c : TruckEngine->getComponentsInChildren<engine::Collider>(true))
        if (c->gameObject()->compareTag(kCouplingTag)) c->gameObject()->setActive(true);
}

void TruvexJoint::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void TruvexJoint::onTriggerEnter(engine::Collider& other) {
    log().info("name ==" + other.gameObject()->tag());
    if (!other.gameObject()->compareTag(kCouplingTag)) return;
    // There is no uncoupling, and a second touch of the hitch must not snap the trailer
    // out of a turn.
    if (attached) return;
    couple();
}

void TruvexJoint::couple() {
    if (boundary) boundary->setActive(false);
    // Comes before the joint gets its body, so that the joint does not start with a gap between
    // truck and trailer to pull closed.
    snapTrailer();
    auto* truckBody = TruckEngine ? TruckEngine->getComponent<engine::RigidBody>() : nullptr;
    if (_ConfigurableJoint) _ConfigurableJoint->connectedBody = truckBody;
    if (trailer)
        if (auto* brake = trailer->getComponent<TrailerParkingBrake>()) {
            if (TruckEngine)
                brake->towedBy = TruckEngine->getComponent<engine::VehicleController>();
            brake->release(truckBody ? truckBody->velocity() : engine::Vec3(0.0f));
        }
    if (parent) {
        parent->attached = true;
        parent->setCamera();
    }
    // trailerCoupled reads this flag, so from here on the checkpoint reset uses the last
    // checkpoint instead of the level's start.
    attached = true;
    if (arrow) world().destroy(arrow.get());
    // Coupled for good: the two coupling triggers would only go on overlapping each other
    // on every physics step of the level.
    if (auto* trigger = gameObject()->getComponent<engine::Collider>()) trigger->setEnabled(false);
    if (TruckEngine)
        for (engine::Collider* c : TruckEngine->getComponentsInChildren<engine::Collider>())
            if (c->gameObject()->compareTag(kCouplingTag)) c->setEnabled(false);
}

void TruvexJoint::snapTrailer() {
    if (!trailer || !trailerPoint) return;
    // Read afresh on each call: followTruck relies on this point having moved with the truck.
    const engine::Transform& at = trailerPoint->transform();
    trailer->transform().setPosition(at.position());
    trailer->transform().setRotation(at.rotation());
}

void TruvexJoint::followTruck() {
    if (!attached) return;
    snapTrailer();
    if (!trailer) return;
    if (auto* body = trailer->getComponent<engine::RigidBody>()) {
        // Speed left from before the reset is dropped, or the trailer would carry on from its new
        // place and pull at the hitch.
        body->setVelocity(engine::Vec3(0.0f));
        body->setAngularVelocity(engine::Vec3(0.0f));
    }
}

} // namespace game
