// The vehicle controller: turns throttle, brake, steering and boost into wheel torques
// and steering angles on the truck's wheel colliders, with an automatic gearbox and
// driving assists.
//
// Inputs come from two places, added up each physics step:
//   - the player: while this is the active player vehicle (see VehicleManager) and
//     `canControl` is set, the world's input axes "throttle", "brake", "handbrake",
//     "boost" (0..1) and "steer" (-1..1);
//   - game code: the input fields below, which hold what was written until it is written
//     again (a finish line that pulls the brake keeps it pulled). They are read as 0..1
//     (steering -1..1); larger values count as full.
// Reverse engages only from a stop: the brake held for a moment while the vehicle stands
// (or nearly) puts it in reverse, and the brake then drives backward; throttle near a
// stop ends it. Moving forward, the brake only brakes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/vehicle/drivetrain.h"

namespace engine {

class RigidBody;
class VehicleManager;
class WheelCollider;

/// A component on the vehicle's object that takes the boost's push every physics step
/// while the vehicle's own boost is engaged (the game's nitro). The controller finds it
/// on its own object each time it is enabled.
class VehicleBoostReceiver {
  public:
    virtual ~VehicleBoostReceiver() = default;
    virtual void boostStep() = 0;
};

class VehicleController : public Behaviour {
    HR_TYPE(VehicleController, Behaviour)

  public:
    static void reflect(TypeBuilder<VehicleController>& t);

    // Tuning written by the game.
    /// Engine torque, N·m.
    float engineTorque = 2000.0f;
    /// Maximum engine speed, RPM; with `engine.kmhPerRpm` it sets the top speed.
    float maxEngineRPM = 8000.0f;
    /// Steering assist: how strongly the travel direction is pulled toward the heading
    /// (linear) and how strongly a yaw beyond what the steering asks is damped (angular), 0..1.
    float steeringAssistLinear = 0.5f;
    float steeringAssistAngular = 0.16f;
    /// Traction assist, 0..1: how much drive is held back while the driven tyres spin.
    float tractionAssist = 0.4f;

    // Inputs written by game code (see the top of this file).
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    float handbrakeInput = 0.0f;
    /// The vehicle's own boost; engaged at 0.5 and above.
    float boostInput = 0.0f;

    // Flags.
    /// The player's input reaches this vehicle.
    bool canControl = true;
    /// Without a running engine there is no drive (brakes and steering still work).
    bool engineRunning = true;
    /// Brake at a standstill drives backward (the automatic box; a manual box reverses
    /// in its reverse gear).
    bool reverseAllowed = true;
    /// Stopped with no drive asked, the brakes hold the vehicle where it stands (a slope
    /// included) until the throttle is pressed.
    bool autoHold = true;

    // Layout.
    /// Marks the centre of mass (usually a child of the vehicle); empty leaves the body's own.
    Ref<GameObject> centerOfMass;
    /// The wheels. Left empty, the wheel colliders below this object are taken, front
    /// and rear told apart by where they sit.
    Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    std::vector<Ref<WheelCollider>> extraRearWheels;
    /// Wheel models; when set, each is handed to its wheel collider.
    Ref<GameObject> frontLeftWheelModel, frontRightWheelModel, rearLeftWheelModel,
        rearRightWheelModel;
    std::vector<Ref<GameObject>> extraRearWheelModels;

    // Chassis.
    /// Steering lock at a standstill and at `highSpeedKmh`, degrees.
    float maxSteerAngle = 35.0f;
    float highSpeedSteerAngle = 10.0f;
    float highSpeedKmh = 100.0f;
    /// How fast the wheels turn to the asked angle, full lock per second.
    float steerSpeed = 2.5f;
    /// Brake and handbrake torque per wheel at full input, N·m.
    float brakeTorque = 2500.0f;
    float handbrakeTorque = 8000.0f;
    /// Air drag: newtons per (m/s)².
    float airDrag = 1.8f;
    /// Anti-roll bars: newtons per metre of difference in travel between the two wheels
    /// of an axle, pushing the compressed side down and the other up.
    float antiRollStiffness = 0.0f;
    /// Seconds the brake must be held at a stop before reverse engages.
    float reverseDelay = 0.4f;
    /// 0 rear-wheel drive, 1 front, 2 all wheels.
    int driveType = 0;
    EngineSettings engine;
    GearboxSettings gearbox;

    // Boost.
    float boostReservoir = 100.0f;
    float boostCapacity = 100.0f;
    /// Drained per second of boosting; regained per second while the boost is let go.
    float boostConsumption = 20.0f;
    float boostRegeneration = 2.0f;
    /// Extra push while boosting, N.
    float boostForce = 6000.0f;

    // Read back.
    /// Road speed, km/h (unsigned; along the ground, not the bounce).
    float speedKmh() const { return speedKmh_; }
    /// Speed along the heading, m/s (negative backward).
    float forwardSpeed() const { return forwardSpeed_; }
    float engineRpm() const { return rpm_; }
    /// 1-based forward gear, 0 while reversing.
    int currentGear() const { return gearbox_.gear() + 1; }
    bool isReversing() const { return gearbox_.gear() < 0; }
    /// What a gear display shows: "R" in reverse, "N" standing with no drive asked (or
    /// the engine off), else the forward gear "1" to "5"; manual gears always show theirs.
    std::string gearLabel() const;
    bool isBoosting() const { return boosting_; }
    /// The brakes hold the vehicle at a stop (see `autoHold`).
    bool isHolding() const { return holding_; }
    /// Whether the player's manual gears are in use (the player's vehicle, set so in the
    /// vehicle settings).
    bool manualGears() const;
    /// Manual gears: one up or down (below first is reverse, from a near stop only).
    /// The automatic box ignores them.
    void shiftUp();
    void shiftDown();
    /// Gear changes since the vehicle was made.
    int shiftCount() const { return gearbox_.shiftCount(); }
    /// Set by the VehicleManager.
    bool isActivePlayerVehicle() const { return activePlayer_; }
    /// The inputs used in the last physics step, after player and game input were added.
    float appliedThrottle() const { return usedThrottle_; }
    float appliedBrake() const { return usedBrake_; }
    float appliedSteer() const { return usedSteer_; }
    /// How hard the brakes worked in the last physics step, 0..1: the pedal's braking
    /// (not the pedal driving backward), the hold at a stop, or the handbrake. A trailer
    /// coupled behind brakes with it.
    float brakingShare() const { return brakingShare_; }
    RigidBody* body() const;
    /// All wheels in use: front left, front right, rear left, rear right, extra rear ones.
    /// The wheels in use, one at a time, without building a list: wheel `i` of
    /// wheelCount() (null if it has gone).
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    WheelCollider* wheelAt(int i) const;
    std::vector<WheelCollider*> wheels() const;
    /// Points the boost at a receiver other than the one found on this object.
    void setBoostReceiver(Component* receiver);

    void onEnable() override;
    /// The player's gear keys ("shiftup", "shiftdown") in manual.
    void update() override;
    void fixedUpdate() override;

  private:
    friend class VehicleManager;
    struct Wheel {
        Ref<WheelCollider> collider;
        bool front = false;
    };
    void findWheels();
    void applyModels();
    void applyCenterOfMass(RigidBody& b);
    void assist(RigidBody& b, float dt, int grounded, float steerDegrees);
    void antiRoll(RigidBody& b);
    bool chooseReverse(float throttle, float brake, float dt);
    float wheelForce(int gear, float speedMs, float topSpeed, float drive, float radius) const;
    ShiftConditions shiftConditions(const RigidBody& b, float topSpeed, float drive,
                                    float radius) const;

    std::vector<Wheel> wheels_;
    Ref<VehicleManager> manager_;
    std::weak_ptr<Component> boostReceiver_;
    Gearbox gearbox_;
    float steer_ = 0; // -1..1, smoothed
    float speedKmh_ = 0;
    float forwardSpeed_ = 0;
    float rpm_ = 0;
    float usedThrottle_ = 0, usedBrake_ = 0, usedSteer_ = 0;
    float brakingShare_ = 0;
    float wheelbase_ = 3.5f;
    float brakeHeldStanding_ = 0; // seconds the brake has been held at a stop
    float acceleration_ = 0;      // along the heading, m/s², smoothed
    float driveForce_ = 0;        // the drive at the wheels in the last step, N
    bool boosting_ = false;
    bool holding_ = false;
    bool activePlayer_ = false;
};

} // namespace engine
