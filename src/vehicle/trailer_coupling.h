// The trailer hitch of the trailer levels: the coupling trigger at the trailer's kingpin
// (`TruvexJoint`), the coupled-state holder that also sets the towing camera
// (`trailerAttached`), and the parking brake that holds a trailer standing on its own.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class ChaseCamera;
class ConfigurableJoint;
class RigidBody;
class VehicleController;
class WheelCollider;
} // namespace engine

namespace game {

/// Holds the coupled state for the rest of the scene and moves the chase camera out to
/// where a truck with a trailer behind it can be seen whole.
class trailerAttached : public engine::Behaviour {
    HR_TYPE(trailerAttached, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<trailerAttached>& t);

    bool attached = false;
    engine::Ref<engine::ChaseCamera> mCamera;
    /// Chase-camera height and distance while towing, metres.
    float height = 9.0f;
    float distance = 24.0f;

    void setCamera();
};

/// A trailer standing uncoupled keeps still, on a slope too: its body is held (kinematic)
/// with its landing legs down until the coupling lets it go. Coupled, its wheels brake
/// with the truck's brakes, as a rig's air brakes do: the truck alone could not hold a
/// loaded trailer on the steepest road.
class TrailerParkingBrake : public engine::Behaviour {
    HR_TYPE(TrailerParkingBrake, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TrailerParkingBrake>& t);

    /// The landing legs, wound up (hidden) once the trailer is coupled.
    engine::Ref<engine::GameObject> landingGear;
    /// True while the brake holds the trailer.
    bool holding = true;
    /// Brake torque of each of the trailer's wheels at full braking, N·m.
    float wheelBrakeTorque = 10000.0f;
    /// The truck the trailer is coupled to (set on coupling).
    engine::Ref<engine::VehicleController> towedBy;

    void awake() override;
    void fixedUpdate() override;
    /// Lets the trailer roll, moving at `velocity` (the truck's, so coupling is no jolt).
    void release(const engine::Vec3& velocity);

  private:
    std::vector<engine::Ref<engine::WheelCollider>> wheels_; // found on the first step
};

/// The coupling trigger: the truck's coupling collider ("Joint_01") entering it snaps the
/// trailer into its towing pose and joins it to the truck for the rest of the level.
class TruvexJoint : public engine::Behaviour {
    HR_TYPE(TruvexJoint, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TruvexJoint>& t);

    static inline engine::Ref<TruvexJoint> instance;
    engine::Ref<engine::ConfigurableJoint> _ConfigurableJoint;
    engine::Ref<engine::GameObject> TruckEngine;
    engine::Ref<trailerAttached> parent;
    bool attached = false;
    engine::Ref<engine::GameObject> arrow;
    /// The pose the trailer takes when coupled (rides on the truck).
    engine::Ref<engine::GameObject> trailerPoint;
    engine::Ref<engine::GameObject> trailer;
    engine::Ref<engine::GameObject> boundary;

    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(engine::Collider& other) override;

    /// Puts the coupled trailer back on `trailerPoint`, at rest, after the truck itself was
    /// put somewhere else (a checkpoint reset). Does nothing while uncoupled.
    void followTruck();

  private:
    void couple();
    void snapTrailer();
};

} // namespace game
