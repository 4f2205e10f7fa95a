// A configurable joint between this object's body and a connected body (the trailer
// hitch). Each of the six axes is locked, limited or free; limits are soft (a spring
// and damper), so a jolt does not snap the trailer. With no connected body the joint
// does nothing. The connected body may be set (or cleared) at any time.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class btGeneric6DofSpring2Constraint;

namespace engine {

class HitchPoint;
class PhysicsWorld;
class RigidBody;

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

class ConfigurableJoint : public Component {
    HR_TYPE(ConfigurableJoint, Component)

  public:
    static void reflect(TypeBuilder<ConfigurableJoint>& t);
    ConfigurableJoint();
    ~ConfigurableJoint() override;

    /// The other body; the joint holds this object's body to it.
    Ref<RigidBody> connectedBody;
    /// The joint point in this object's axes, metres.
    Vec3 anchor{0.0f};
    /// With this set, the joint point on the connected body is taken from where the two
    /// bodies are at the moment of connection; otherwise `connectedAnchor` is used.
    bool autoConfigureConnectedAnchor = true;
    /// The joint point in the connected body's axes, metres.
    Vec3 connectedAnchor{0.0f};

    // Linear axes (X right, Y up, Z forward, in this object's axes at connection).
    JointMotion xMotion = JointMotion::Locked;
    JointMotion yMotion = JointMotion::Locked;
    JointMotion zMotion = JointMotion::Locked;
    /// Half-range of a limited linear axis, metres.
    float linearLimit = 0.0f;

    // Angular axes: X is pitch, Y is yaw, Z is roll.
    JointMotion angularXMotion = JointMotion::Limited;
    JointMotion angularYMotion = JointMotion::Free;
    JointMotion angularZMotion = JointMotion::Limited;
    /// Half-ranges of limited angular axes, degrees. The pitch range is held below 85°.
    float angularXLimit = 20.0f;
    float angularYLimit = 80.0f;
    float angularZLimit = 10.0f;
    /// Stiffness of the limits (0..1: how much of an overshoot is corrected per step).
    float limitStiffness = 0.4f;

    /// The body the joint is built on (this object's), or null.
    RigidBody* body() const;
    /// True while a Bullet constraint joins the two bodies.
    bool isConnected() const { return constraint_ != nullptr; }
    /// Present angles of the connected body relative to this one, degrees (pitch, yaw,
    /// roll); zero when not connected.
    Vec3 currentAngles() const;

    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    /// Before a step: an angular limit takes part in the solve only while the bodies are
    /// near it (a limit the joint cannot reach within the step pushes nothing, but its
    /// rows would still be solved on every iteration). With the linear axes held by a
    /// hitch point and no angular limit near, the angular constraint sits the step out.
    void engageNearLimits(float stepSeconds);

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    // With all three linear axes locked, they are held by this instead of constraint_.
    std::unique_ptr<HitchPoint> point_;
    // The angular limits the constraint was built with, radians (lower > upper: free).
    float angularLower_[3] = {1, 1, 1};
    float angularUpper_[3] = {-1, -1, -1};
    bool limitEngaged_[3] = {true, true, true};
    RigidBody* builtBody_ = nullptr;
    RigidBody* builtConnected_ = nullptr;
};

} // namespace engine
