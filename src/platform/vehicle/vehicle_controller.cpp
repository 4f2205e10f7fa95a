#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_manager.h"

namespace engine {

namespace {
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Below this speed (m/s) the truck counts as standing, for choosing reverse.
constexpr float kStandingSpeed = 0.5f;
// How fast the steering assists act, per second at full strength.
constexpr float kLinearAssistRate = 3.0f;
constexpr float kAngularAssistRate = 5.0f;
// The sideways acceleration the assists may add or ask for, m/s²: they help the tyres
// hold a line, they do not grip for them (a truck cannot turn at 2 g).
constexpr float kAssistLateralLimit = 1.5f;
constexpr float kAssistYawGrip = 7.0f;
// Above this (m/s) the vehicle counts as moving for the gear display.
constexpr float kRollingSpeed = 0.3f;
// Below this (m/s) with no drive asked, the brakes hold a vehicle set to `autoHold`.
constexpr float kHoldSpeed = 0.3f;
// Share of full lock the wheels must be turned for the automatic box to count a corner.
constexpr float kCornerSteer = 0.35f;
// How quickly the measured acceleration follows, per second.
constexpr float kAccelerationSmoothing = 4.0f;
} // namespace

void VehicleController::reflect(TypeBuilder<VehicleController>& t) {
    t.field("engineTorque", &VehicleController::engineTorque);
    t.field("maxEngineRPM", &VehicleController::maxEngineRPM);
    t.field("steeringAssistLinear", &VehicleController::steeringAssistLinear);
    t.field("steeringAssistAngular", &VehicleController::steeringAssistAngular);
    t.field("tractionAssist", &VehicleController::tractionAssist);
    t.field("throttleInput", &VehicleController::throttleInput);
    t.field("brakeInput", &VehicleController::brakeInput);
    t.field("steerInput", &VehicleController::steerInput);
    t.field("handbrakeInput", &VehicleController::handbrakeInput);
    t.field("boostInput", &VehicleController::boostInput);
    t.field("canControl", &VehicleController::canControl);
    t.field("engineRunning", &VehicleController::engineRunning);
    t.field("reverseAllowed", &VehicleController::reverseAllowed);
    t.field("autoHold", &VehicleController::autoHold);
    t.field("centerOfMass", &VehicleController::centerOfMass);
    t.field("frontLeftWheel", &VehicleController::frontLeftWheel);
    t.field("frontRightWheel", &VehicleController::frontRightWheel);
    t.field("rearLeftWheel", &VehicleController::rearLeftWheel);
    t.field("rearRightWheel", &VehicleController::rearRightWheel);
    t.field("extraRearWheels", &VehicleController::extraRearWheels);
    t.field("frontLeftWheelModel", &VehicleController::frontLeftWheelModel);
    t.field("frontRightWheelModel", &VehicleController::frontRightWheelModel);
    t.field("rearLeftWheelModel", &VehicleController::rearLeftWheelModel);
    t.field("rearRightWheelModel", &VehicleController::rearRightWheelModel);
    t.field("extraRearWheelModels", &VehicleController::extraRearWheelModels);
    t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
    t.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
    t.field("highSpeedKmh", &VehicleController::highSpeedKmh);
    t.field("steerSpeed", &VehicleController::steerSpeed);
    t.field("brakeTorque", &VehicleController::brakeTorque);
    t.field("handbrakeTorque", &VehicleController::handbrakeTorque);
    t.field("airDrag", &VehicleController::airDrag);
    t.field("antiRollStiffness", &VehicleController::antiRollStiffness);
    t.field("reverseDelay", &VehicleController::reverseDelay);
    t.field("driveType", &VehicleController::driveType);
    t.field("engine", &VehicleController::engine);
    t.field("gearbox", &VehicleController::gearbox);
    t.field("boostReservoir", &VehicleController::boostReservoir);
    t.field("boostCapacity", &VehicleController::boostCapacity);
    t.field("boostConsumption", &VehicleController::boostConsumption);
    t.field("boostRegeneration", &VehicleController::boostRegeneration);
    t.field("boostForce", &VehicleController::boostForce);
    t.op("shiftUp", &VehicleController::shiftUp);
    t.op("shiftDown", &VehicleController::shiftDown);
}

bool VehicleController::manualGears() const {
    const VehicleSettings* s = gameObject() ? world().system<VehicleSettings>() : nullptr;
    return activePlayer_ && s && s->manualGears;
}

void VehicleController::shiftUp() {
    if (manualGears()) gearbox_.shiftBy(gearbox, 1);
}

void VehicleController::shiftDown() {
    if (!manualGears()) return;
    // Reverse only from (nearly) a stop, as a real box would refuse it.
    if (gearbox_.gear() == 0 && std::fabs(forwardSpeed_) > kStandingSpeed) return;
    gearbox_.shiftBy(gearbox, -1);
}

RigidBody* VehicleController::body() const {
    return gameObject() ? gameObject()->getComponent<RigidBody>() : nullptr;
}

std::vector<WheelCollider*> VehicleController::wheels() const {
    std::vector<WheelCollider*> out;
    for (const Wheel& w : wheels_)
        if (WheelCollider* c = w.collider.get()) out.push_back(c);
    return out;
}

WheelCollider* VehicleController::wheelAt(int i) const {
    return i >= 0 && i < wheelCount() ? wheels_[std::size_t(i)].collider.get() : nullptr;
}

std::string VehicleController::gearLabel() const {
    if (isReversing()) return "R";
    // A manual box shows the gear the player put it in, standing or not.
    if (manualGears()) return std::to_string(currentGear());
    const bool rolling = std::fabs(forwardSpeed_) > kRollingSpeed;
    if (!engineRunning || (!rolling && usedThrottle_ < 0.05f)) return "N";
    return std::to_string(currentGear());
}

void VehicleController::setBoostReceiver(Component* receiver) {
    boostReceiver_.reset();
    if (receiver && dynamic_cast<VehicleBoostReceiver*>(receiver))
        boostReceiver_ = receiver->weak_from_this();
}

void VehicleController::onEnable() {
    boostReceiver_.reset();
    for (const auto& c : gameObject()->components()) {
        if (c.get() != this && !c->isDestroyed() && dynamic_cast<VehicleBoostReceiver*>(c.get())) {
            boostReceiver_ = c;
            break;
        }
    }
    findWheels();
}

void VehicleController::update() {
    if (!canControl || !manualGears() || time().timeScale() <= 0) return;
    if (input().keyDown("shiftup")) shiftUp();
    if (input().keyDown("shiftdown")) shiftDown();
}

void VehicleController::findWheels() {
    wheels_.clear();
    const bool named = frontLeftWheel || frontRightWheel || rearLeftWheel || rearRightWheel ||
                       !extraRearWheels.empty();
    std::vector<std::pair<WheelCollider*, bool>> found; // wheel, front
    if (named) {
        for (auto* w : {frontLeftWheel.get(), frontRightWheel.get()})
            if (w) found.emplace_back(w, true);
        for (auto* w : {rearLeftWheel.get(), rearRightWheel.get()})
            if (w) found.emplace_back(w, false);
        for (const auto& w : extraRearWheels)
            if (w) found.emplace_back(w.get(), false);
    } else {
        // Front and rear told apart by where they sit along the vehicle.
        struct Placed {
            WheelCollider* w;
            Vec3 local;
        };
        std::vector<Placed> placed;
        const Transform& t = transform();
        for (WheelCollider* w : gameObject()->getComponentsInChildren<WheelCollider>())
            placed.push_back(
                {w, glm::inverse(t.rotation()) * (w->transform().position() - t.position())});
        if (placed.empty()) return;
        float minZ = placed[0].local.z, maxZ = minZ;
        for (const auto& p : placed) {
            minZ = std::min(minZ, p.local.z);
            maxZ = std::max(maxZ, p.local.z);
        }
        const float middle = (minZ + maxZ) * 0.5f;
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            if (std::fabs(a.local.z - b.local.z) > 0.05f)
                return a.local.z > b.local.z; // front first
            return a.local.x < b.local.x;     // left first
        });
        for (const auto& p : placed)
            found.emplace_back(p.w, maxZ - minZ > 0.1f && p.local.z > middle);
    }
    float frontZ = 0, rearZ = 0;
    int fronts = 0, rears = 0;
    for (auto [w, front] : found) {
        wheels_.push_back({Ref<WheelCollider>(w), front});
        const float z =
            glm::dot(w->transform().position() - transform().position(), transform().forward());
        (front ? frontZ : rearZ) += z;
        ++(front ? fronts : rears);
    }
    if (fronts && rears) wheelbase_ = std::max(frontZ / fronts - rearZ / rears, 1.0f);
}

void VehicleController::applyModels() {
    const GameObject* slots[4] = {frontLeftWheelModel.get(), frontRightWheelModel.get(),
                                  rearLeftWheelModel.get(), rearRightWheelModel.get()};
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider* w = wheels_[i].collider.get();
        if (!w) continue;
        GameObject* model = nullptr;
        if (i < 4)
            model = const_cast<GameObject*>(slots[i]);
        else if (i - 4 < extraRearWheelModels.size())
            model = extraRearWheelModels[i - 4].get();
        if (model && w->wheelModel.get() != model) w->wheelModel = Ref<GameObject>(model);
    }
}

void VehicleController::applyCenterOfMass(RigidBody& b) {
    GameObject* marker = centerOfMass.get();
    if (!marker) return;
    const Transform& t = b.transform();
    const Vec3 local = glm::inverse(t.rotation()) * (marker->transform().position() - t.position());
    // Only a real move reaches the body: it rebuilds its shape on every change.
    if (glm::length(local - b.centerOfMass) > 1e-3f) b.centerOfMass = local;
}

void VehicleController::assist(RigidBody& b, float dt, int grounded, float steerDegrees) {
    if (grounded < 2) return;
    const Vec3 up = b.transform().up();
    const Vec3 v = b.velocity();
    const Vec3 flat = v - up * glm::dot(v, up);
    const float speed = glm::length(flat);
    if (speed < 1.0f) return;
    Vec3 heading = b.transform().forward();
    heading -= up * glm::dot(heading, up);
    if (glm::length(heading) < 1e-3f) return;
    heading = glm::normalize(heading);
    if (forwardSpeed_ < 0) heading = -heading;

    // Pull the direction of travel toward the heading: the truck goes where it points.
    const Vec3 dir = flat / speed;
    const float angle = std::atan2(glm::dot(glm::cross(dir, heading), up), glm::dot(dir, heading));
    float turn = angle * clamp01(steeringAssistLinear) * std::min(1.0f, kLinearAssistRate * dt);
    const float maxTurn = kAssistLateralLimit * dt / speed;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    b.setVelocity(glm::angleAxis(turn, up) * flat + up * glm::dot(v, up));

    // Damp the yaw the steering does not ask for (a slide or a spin).
    const Vec3 w = b.angularVelocity();
    const float yaw = glm::dot(w, up);
    // The yaw the steering asks for, but no more than the tyres can turn the truck at.
    const float gripYaw = kAssistYawGrip / speed;
    const float wanted = std::clamp(
        forwardSpeed_ * std::tan(glm::radians(steerDegrees)) / wheelbase_, -gripYaw, gripYaw);
    const float corrected = yaw - (yaw - wanted) * clamp01(steeringAssistAngular) *
                                      std::min(1.0f, kAngularAssistRate * dt);
    b.setAngularVelocity(w + up * (corrected - yaw));
}

void VehicleController::antiRoll(RigidBody& b) {
    if (antiRollStiffness <= 0) return;
    // Wheels come in axle pairs: front left and right, rear left and right, then the
    // extra rear ones two by two. A wheel in the air has nothing to push against.
    const Vec3 up = b.transform().up();
    for (std::size_t i = 0; i + 1 < wheels_.size(); i += 2) {
        WheelCollider* l = wheels_[i].collider.get();
        WheelCollider* r = wheels_[i + 1].collider.get();
        if (!l || !r || (!l->isGrounded() && !r->isGrounded())) continue;
        // The more compressed side is held up, the other pulled down: the body leans less.
        const float force = (l->compression() - r->compression()) * antiRollStiffness;
        if (l->isGrounded()) b.addForceAtPosition(up * force, l->transform().position());
        if (r->isGrounded()) b.addForceAtPosition(-up * force, r->transform().position());
    }
}

bool VehicleController::chooseReverse(float throttle, float brake, float dt) {
    const bool reverse = gearbox_.gear() < 0;
    const bool standing = std::fabs(forwardSpeed_) < kStandingSpeed;
    if (!reverse) {
        // Only a stop with the brake held (and no throttle) goes into reverse.
        if (reverseAllowed && standing && brake > 0.1f && throttle < 0.1f)
            brakeHeldStanding_ += dt;
        else
            brakeHeldStanding_ = 0;
        return brakeHeldStanding_ >= reverseDelay;
    }
    brakeHeldStanding_ = 0;
    return reverseAllowed && !(throttle > 0.1f && forwardSpeed_ > -kStandingSpeed);
}

float VehicleController::wheelForce(int gear, float speedMs, float topSpeed, float drive,
                                    float radius) const {
    float multiplier = gearbox.reverseTorqueMultiplier;
    if (gear >= 0 && !gearbox.torqueMultiplier.empty())
        multiplier =
            gearbox
                .torqueMultiplier[std::min<std::size_t>(gear, gearbox.torqueMultiplier.size() - 1)];
    const float rpm = ::engine::engineRpm(engine, gearbox, gear, speedMs, topSpeed, maxEngineRPM);
    float torque = engineTorque * multiplier * torqueAvailable(engine, rpm, maxEngineRPM) * drive;
    const float power = std::max(engineTorque, 0.0f) * engine.wattsPerTorque * drive;
    torque = std::min(torque, powerLimitedTorque(power, radius, speedMs));
    return torque / std::max(radius, 0.01f);
}

ShiftConditions VehicleController::shiftConditions(const RigidBody& b, float topSpeed, float drive,
                                                   float radius) const {
    ShiftConditions c;
    c.cornering = std::fabs(steer_) > kCornerSteer && std::fabs(forwardSpeed_) > 2.0f;
    const int gear = gearbox_.gear();
    if (drive < 0.05f || gear < 0) return c;
    // What holds the truck back (a climb, a load, the air) is the drive that is not
    // turned into speed; the next gear must beat it, or the truck would slow in it and
    // come straight back down.
    const float resisting = driveForce_ - b.mass * acceleration_;
    const float next = wheelForce(gear + 1, std::fabs(forwardSpeed_), topSpeed, drive, radius);
    c.nextGearPulls = next > resisting * std::max(gearbox.upshiftPullMargin, 1.0f);
    return c;
}

void VehicleController::fixedUpdate() {
    RigidBody* b = body();
    if (!b) return;
    bool lost = wheels_.empty();
    for (const Wheel& w : wheels_)
        lost |= !w.collider;
    if (lost) findWheels();
    applyCenterOfMass(*b);
    applyModels();
    const float dt = time().fixedDeltaTime();

    if (!manager_) manager_ = Ref<VehicleManager>(VehicleManager::find(world()));
    VehicleManager* manager = manager_.get();
    activePlayer_ = manager && manager->activePlayerVehicle.get() == this;

    float throttle = clamp01(throttleInput), brake = clamp01(brakeInput),
          hand = clamp01(handbrakeInput);
    float boost = clamp01(boostInput), steer = std::clamp(steerInput, -1.0f, 1.0f);
    const VehicleSettings* settings = world().system<VehicleSettings>();
    if (activePlayer_ && canControl) {
        const Input& in = input();
        throttle = std::max(throttle, clamp01(in.axis("throttle")));
        brake = std::max(brake, clamp01(in.axis("brake")));
        hand = std::max(hand, clamp01(in.axis("handbrake")));
        boost = std::max(boost, clamp01(in.axis("boost")));
        const float player = in.axis("steer");
        steer =
            std::clamp(steer + (settings ? settings->shapeSteering(player) : player), -1.0f, 1.0f);
    }
    // The player's own way to steer and shift; other vehicles keep the chassis' own.
    const VehicleSettings* own = activePlayer_ ? settings : nullptr;
    const bool manual = own && own->manualGears;
    usedThrottle_ = throttle;
    usedBrake_ = brake;
    usedSteer_ = steer;

    const Vec3 v = b->velocity();
    const float lastForward = forwardSpeed_;
    forwardSpeed_ = glm::dot(v, transform().forward());
    acceleration_ += ((forwardSpeed_ - lastForward) / dt - acceleration_) *
                     std::min(1.0f, kAccelerationSmoothing * dt);
    // Road speed: the bounce of the springs is not speed.
    const Vec3 up = transform().up();
    speedKmh_ = glm::length(v - up * glm::dot(v, up)) * 3.6f;
    const float roadSpeed = std::fabs(forwardSpeed_);

    float radius = 0;
    for (const Wheel& w : wheels_)
        if (w.collider) radius = std::max(radius, w.collider->radius);
    const float topSpeed = std::max(maxEngineRPM, 0.0f) * engine.kmhPerRpm / 3.6f;
    bool reverse = false;
    float drive = throttle, braking = brake;
    if (manual) {
        // The player's gear, reverse included; the pedals keep their own jobs.
        brakeHeldStanding_ = 0;
        gearbox_.tick(dt);
        reverse = gearbox_.gear() < 0;
    } else {
        reverse = chooseReverse(throttle, brake, dt);
        gearbox_.setReverse(reverse);
        drive = reverse ? brake : throttle;
        braking = reverse ? throttle : brake;
        gearbox_.update(gearbox, roadSpeed, topSpeed, dt,
                        shiftConditions(*b, topSpeed, drive, radius));
    }
    const int gear = gearbox_.gear();
    // Stopped with nothing asked of the engine, the brakes hold (on a slope too).
    holding_ = autoHold && drive < 0.05f && roadSpeed < kHoldSpeed;
    brakingShare_ = holding_ ? 1.0f : std::max(braking, hand);
    rpm_ = engineRunning
               ? ::engine::engineRpm(engine, gearbox, gear, roadSpeed, topSpeed, maxEngineRPM)
               : 0.0f;

    float multiplier = gearbox.reverseTorqueMultiplier;
    if (gear >= 0 && !gearbox.torqueMultiplier.empty())
        multiplier =
            gearbox
                .torqueMultiplier[std::min<std::size_t>(gear, gearbox.torqueMultiplier.size() - 1)];
    float torque = 0;
    if (engineRunning && !gearbox_.shifting()) {
        torque = engineTorque * multiplier * torqueAvailable(engine, rpm_, maxEngineRPM) * drive;
        const float power = std::max(engineTorque, 0.0f) * engine.wattsPerTorque * drive;
        torque = std::min(torque, powerLimitedTorque(power, radius, roadSpeed));
    }
    driveForce_ = torque / std::max(radius, 0.01f);
    if (reverse) torque = -torque;
    // Off the throttle the engine holds the truck back.
    if (engineRunning && drive < 0.05f && roadSpeed > 1.0f)
        torque -= std::copysign(engineTorque * engine.engineBraking * multiplier, forwardSpeed_);
    // A held vehicle is on its brakes alone: a wisp of drive would keep the tyres rolling.
    if (holding_) torque = 0;

    // The vehicle's own boost, and the game's nitro riding on it.
    boosting_ = false;
    if (boost >= 0.5f && throttle >= 0.8f && boostReservoir > 5.0f) {
        boostReservoir = std::max(boostReservoir - boostConsumption * dt, 0.0f);
        // Our own push needs the engine; the game's nitro rides on the control alone.
        if (engineRunning) {
            boosting_ = true;
            b->addRelativeForce(Vec3(0, 0, boostForce));
        }
        if (auto receiver = boostReceiver_.lock(); receiver && receiver->isActiveAndEnabled())
            dynamic_cast<VehicleBoostReceiver*>(receiver.get())->boostStep();
    } else if (boost < 0.5f) {
        // Refills only while the control is let go: held on an empty reservoir it would
        // flicker on and off at the threshold.
        boostReservoir = std::min(boostReservoir + boostRegeneration * dt, boostCapacity);
    }

    // Steering, with less lock at speed.
    const float speedShare = own ? std::clamp(own->speedSensitiveSteering, 0.0f, 1.0f) : 1.0f;
    const float lockShare =
        std::clamp(speedKmh_ / std::max(highSpeedKmh, 1.0f), 0.0f, 1.0f) * speedShare;
    const float lock = maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * lockShare;
    const float steerRate = own ? std::clamp(own->steeringSensitivity, 0.5f, 2.0f) : 1.0f;
    const float step = std::max(steerSpeed, 0.0f) * steerRate * dt;
    steer_ += std::clamp(steer - steer_, -step, step);
    const float steerDegrees = steer_ * lock;

    auto driven = [&](const Wheel& w) {
        return driveType == 2 || (driveType == 1 ? w.front : !w.front);
    };
    int drivenCount = 0, grounded = 0;
    for (const Wheel& w : wheels_) {
        if (!w.collider) continue;
        drivenCount += driven(w);
        grounded += w.collider->isGrounded();
    }
    for (const Wheel& w : wheels_) {
        WheelCollider* wc = w.collider.get();
        if (!wc) continue;
        float t = 0;
        if (driven(w) && drivenCount > 0) {
            t = torque / static_cast<float>(drivenCount);
            // Traction assist: hold back the share of the torque the tyre cannot grip.
            const float slip = std::fabs(wc->forwardSlip());
            if (slip > 1.0f && t * forwardSpeed_ >= 0)
                t *= 1.0f - clamp01(tractionAssist) * (1.0f - 1.0f / slip);
        }
        wc->motorTorque = t;
        wc->brakeTorque =
            brakeTorque * (holding_ ? 1.0f : braking) + (w.front ? 0.0f : handbrakeTorque * hand);
        wc->steerAngle = w.front ? steerDegrees : 0.0f;
    }
    assist(*b, dt, grounded, steerDegrees);
    antiRoll(*b);
    b->addForce(-v * glm::length(v) * std::max(airDrag, 0.0f));
}

} // namespace engine
