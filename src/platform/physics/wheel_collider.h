// A wheel: a ray cast down from its object, a spring and damper for the suspension and
// a tyre that grips the ground. It drives, brakes and steers the body it belongs to
// (the nearest rigid body above it). Moving the wheel's object moves the wheel; the
// wheel model (a separate object, often a child of the body) is put where the tyre is
// after every physics step, turned by steering and spun by rolling.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Collider;
class PhysicsWorld;
class RigidBody;

class WheelCollider : public Component {
    HR_TYPE(WheelCollider, Component)

  public:
    static void reflect(TypeBuilder<WheelCollider>& t);

    // Shape and suspension.
    float radius = 0.5f;
    /// Travel of the suspension below the wheel's object, metres.
    float suspensionDistance = 0.3f;
    /// Suspension spring, N/m, and damper, N·s/m.
    float suspensionSpring = 35000.0f;
    float suspensionDamper = 4500.0f;
    // Tyre.
    /// Friction coefficients along and across the tyre (1 = dry road).
    float forwardGrip = 1.0f;
    float sidewaysGrip = 1.0f;
    /// How much of the tyre's rolling moment reaches the body (0 none, 1 all). Low values
    /// keep a tall vehicle upright in hard turns.
    float rollInfluence = 0.15f;
    /// Rolling resistance, as a share of the load.
    float rollingResistance = 0.012f;
    /// How much a tyre's grip per newton falls as it carries more than its even share of
    /// the body: at 0.2 a tyre carrying twice its share grips 20% less per newton, so a
    /// body leaning onto its outer wheels grips less in all than one standing level.
    float loadSensitivity = 0.0f;

    // Written by the vehicle every step.
    /// Drive torque at the wheel, N·m (negative drives backward).
    float motorTorque = 0.0f;
    /// Brake torque, N·m (always opposes rolling). A braked tyre that has stopped grips
    /// the ground where it stands, as a real tyre does, so a braked vehicle on a slope
    /// stays put instead of creeping down a little every step.
    float brakeTorque = 0.0f;
    /// Steering angle about the body's up axis, degrees (positive turns right).
    float steerAngle = 0.0f;

    /// The object put where the tyre is (may be empty).
    Ref<GameObject> wheelModel;

    // Read back.
    bool isGrounded() const { return grounded_; }
    /// Load on the tyre, N.
    float normalForce() const { return normalForce_; }
    /// Suspension travel in use, metres (0 fully extended).
    float compression() const { return grounded_ ? compression_ : 0.0f; }
    /// Rolling speed, revolutions per minute (positive forward).
    float rpm() const { return angularVelocity_ * 60.0f / (2.0f * 3.14159265f); }
    /// Force asked of the tyre along and across, as a share of what it can grip: up to 1
    /// it holds, above 1 it spins or slides. Signed like the force.
    float forwardSlip() const { return forwardSlip_; }
    float sidewaysSlip() const { return sidewaysSlip_; }
    /// Where the tyre touches the ground, when grounded.
    Vec3 contactPoint() const { return contactPoint_; }
    /// What the tyre stands on, when grounded (null in the air): the effects read the
    /// surface from it.
    Collider* groundCollider() const;
    /// True while a braked, stopped tyre holds its place on the ground.
    bool isHolding() const { return anchored_; }
    /// The body this wheel pushes, or null.
    RigidBody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;
    /// Moved under another object: the body it pushes is looked up again, and a braked
    /// tyre's hold (kept for the old body) lets go.
    void onTransformParentChanged() override;

  private:
    friend class PhysicsWorld;
    /// Before the step: suspension, drive, brake and grip forces on the body.
    void applyForces(PhysicsWorld& physics, float dt, int groundedWheelsOnBody);
    /// After the step: the wheel model follows.
    void placeModel(float dt);
    /// The ray this wheel casts from `body` (its attached body) this step; false when it
    /// casts none.
    bool groundRay(const RigidBody* body, Vec3& origin, Vec3& down, float& reach) const;

    PhysicsWorld* physics_ = nullptr;
    // The physics world's gathering of shapes round this wheel for the step, or -1.
    int rayGroup_ = -1;
    // The body found for the physics world's current set of bodies. A plain pointer: it
    // is kept only while that body is registered with this world, and a registered body
    // cannot go away without changing the generation (asked several times per wheel per
    // step, a weak-pointer lock each time was a measurable share of the step).
    mutable RigidBody* body_ = nullptr;
    mutable std::uint64_t bodyGeneration_ = 0;
    bool grounded_ = false;
    float compression_ = 0.0f; // metres of travel used
    float normalForce_ = 0.0f;
    float angularVelocity_ = 0.0f; // rad/s
    float spinDegrees_ = 0.0f;
    float forwardSlip_ = 0.0f;
    float sidewaysSlip_ = 0.0f;
    Vec3 contactPoint_{0.0f};
    Ref<Collider> ground_;
    // The id of what `ground_` was set from, compared instead of locking `ground_`.
    std::uint64_t groundId_ = 0;
    // Where a braked tyre stopped on the ground: it is held there against creep.
    bool anchored_ = false;
    Vec3 anchor_{0.0f};
};

} // namespace engine
