// A rigid body: the object (and the colliders on it and its children) moved by physics.
//
// Its settings are plain fields so game code can write them as it reads them
// (`body->isKinematic = true`, `body->mass = 50000`); the physics world applies a change
// at the start of the next physics step.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

/// The kinematic flag. It reads and writes as a bool, and it remembers having been
/// switched on, so "kinematic, move it, not kinematic" within one frame (a reset to a
/// checkpoint) still stops the body before physics takes it again.
class KinematicFlag {
  public:
    KinematicFlag(bool on = false) : on_(on), wasOn_(on) {}
    KinematicFlag& operator=(bool on) {
        on_ = on;
        wasOn_ = wasOn_ || on;
        return *this;
    }
    operator bool() const { return on_; }
    /// Whether it was on at any time since the last call (for the physics world).
    bool takeWasOn() {
        const bool was = wasOn_;
        wasOn_ = on_;
        return was;
    }

  private:
    bool on_;
    bool wasOn_;
};

template <> struct FieldCodec<KinematicFlag> : FieldCodecBase<KinematicFlag> {
    static void read(const nlohmann::json& j, KinematicFlag& v, LoadContext& c) {
        bool on = false;
        FieldCodec<bool>::read(j, on, c);
        v = KinematicFlag(on);
    }
    static nlohmann::json write(const KinematicFlag& v) { return static_cast<bool>(v); }
};

class RidingTriggers;

class RigidBody : public Component {
    HR_TYPE(RigidBody, Component)

  public:
    static void reflect(TypeBuilder<RigidBody>& t);
    RigidBody();
    ~RigidBody() override;

    /// Kilograms; values at or below zero are taken as 0.001.
    float mass = 1.0f;
    /// Moved only by its transform (and by game code), never by forces. Switching it on
    /// stops the body dead; switching it off lets physics take it from rest.
    KinematicFlag isKinematic;
    bool useGravity = true;
    /// A kinematic body with nothing near it to meet may rest (traffic far down the road):
    /// it still goes where its transform is, but its bounds are no longer refreshed, so it
    /// meets nothing, triggers included, until it is woken. Dynamic bodies ignore this.
    bool resting = false;
    /// Linear and angular damping, 1/s.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    /// Centre of mass in the object's axes, metres.
    Vec3 centerOfMass{0.0f};

    // Motion. Velocities are world-space; a kinematic body reads as still.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& radiansPerSecond);
    /// Velocity of the body at a world point, m/s.
    Vec3 pointVelocity(const Vec3& worldPoint) const;
    /// Centre of mass in the world.
    Vec3 worldCenterOfMass() const;

    // Forces last for the physics step they are added in. Newtons / newton metres.
    void addForce(const Vec3& worldForce);
    /// A force given in the body's own axes (turns with the body).
    void addRelativeForce(const Vec3& localForce);
    void addForceAtPosition(const Vec3& worldForce, const Vec3& worldPoint);
    void addTorque(const Vec3& worldTorque);
    /// An instant change of momentum, N·s.
    void addImpulse(const Vec3& worldImpulse);

    /// The Bullet body, or null while not in a physics world. For the physics layer.
    btRigidBody* bulletBody() const { return body_.get(); }

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend const std::vector<Collider*>& bodyColliders(const RigidBody&);
    friend Vec3 stepStartVelocity(const RigidBody&);
    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> colliders_; // the non-trigger colliders in the compound
    std::vector<Collider*> triggers_;  // trigger colliders that ride along
    // The Bullet objects of the riding triggers (all but meshes); made with the first.
    std::unique_ptr<RidingTriggers> ridingTriggers_;
    // What Bullet last got, to notice field writes and teleports.
    float appliedMass_ = -1;
    bool appliedKinematic_ = false;
    bool appliedResting_ = false;
    bool appliedGravity_ = true;
    float appliedDrag_ = -1, appliedAngularDrag_ = -1;
    Vec3 appliedCenterOfMass_{0.0f};
    Vec3 stepStartVelocity_{0.0f};
    Vec3 writtenPosition_{0.0f};
    Quat writtenRotation_{1, 0, 0, 0};
    bool shapeDirty_ = true;
    bool registered_ = false;
};

} // namespace engine
