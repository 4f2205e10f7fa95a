/*
 * Turns a vehicle's wheel contacts, slip, brakes and throttle into dust, tyre smoke, skid marks
 * and exhaust smoke. Each update reads the controller, sets the exhausts first, then walks the
 * wheel slots, where the ground's dustiness and the wheel's grip decide what is emitted. Every
 * slot keeps its own trail between frames: the fractions of particles still owed and the last
 * point of its mark. The dust and smoke systems are shared by the wheels, so each burst moves the
 * system to its contact point first.
 */
#include "platform/vehicle/vehicle_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/skid_marks.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

namespace {
// A tyre that jumped further than this between frames was put somewhere else (a reset, a
// level start): its mark starts afresh instead of streaking across the county.
constexpr float kMarkBreak = 4.0f;
// Marks sit this far above the road so they never flicker into it.
constexpr float kMarkLift = 0.03f;

/// Whole particles owed once `debt` has grown by `rate * dt`; the fraction is kept.
int owed(float& debt, float rate, float dt) {
    // The carried fraction keeps the rate independent of frame time: at 30 per second and 0.02 s,
    // the debt goes 0.6, then 1.2, which emits 1 and keeps 0.2.
    debt += std::max(rate, 0.0f) * dt;
    const int n = static_cast<int>(debt);
    debt -= float(n);
    return n;
}

// The count is worked out before this call, so particles owed to an empty or inactive system are
// dropped, not saved up for a later burst.
void puff(ParticleSystem* system, const Vec3& at, int count) {
    if (!system || count <= 0 || !system->isActiveAndEnabled()) return;
    system->transform().setPosition(at);
    system->emit(count);
}
} // namespace

void ExhaustPipe::fields(StructBuilder<ExhaustPipe>& b) {
    b.field("smoke", &ExhaustPipe::smoke).field("pipe", &ExhaustPipe::pipe);
}

void VehicleEffects::reflect(TypeBuilder<VehicleEffects>& t) {
    t.field("vehicle", &VehicleEffects::vehicle)
        .field("dust", &VehicleEffects::dust)
        .field("tyreSmoke", &VehicleEffects::tyreSmoke)
        .field("exhausts", &VehicleEffects::exhausts)
        .field("skidMarks", &VehicleEffects::skidMarks)
        .field("dustRate", &VehicleEffects::dustRate)
        .field("minDustSpeed", &VehicleEffects::minDustSpeed)
        .field("fullDustSpeed", &VehicleEffects::fullDustSpeed)
        .field("slideSlip", &VehicleEffects::slideSlip)
        .field("hardBrake", &VehicleEffects::hardBrake)
        .field("hardBrakeSpeed", &VehicleEffects::hardBrakeSpeed)
        .field("smokeRate", &VehicleEffects::smokeRate)
        .field("markWidth", &VehicleEffects::markWidth)
        .field("markStep", &VehicleEffects::markStep)
        .field("exhaustIdleRate", &VehicleEffects::exhaustIdleRate)
        .field("exhaustFullRate", &VehicleEffects::exhaustFullRate)
        .field("exhaustIdleAlpha", &VehicleEffects::exhaustIdleAlpha)
        .field("exhaustFullAlpha", &VehicleEffects::exhaustFullAlpha);
}

// Dustiness from 0 to 1, read from the material of the object the wheel stands on. No ground,
// renderer or material counts as firm ground.
float groundDust(const WheelCollider& wheel) {
    const Collider* ground = wheel.groundCollider();
    if (!ground) return 0;
    const auto* renderer = ground->gameObject()->getComponent<MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial) return 0;
    static const std::string kDust = "dust";
    return std::clamp(renderer->sharedMaterial->getFloat(kDust, 0), 0.0f, 1.0f);
}

void VehicleEffects::update() {
    if (!vehicle) vehicle = gameObject()->getComponent<VehicleController>();
    const VehicleController* v = vehicle.get();
    // Cleared before the early returns, so the counts read zero without a vehicle or while time
    // stands still.
    sliding_ = dusty_ = 0;
    if (!v) return;
    const float dt = Component::time().deltaTime();
    exhaustEffects(*v);
    if (dt <= 0) return;
    const float speed = std::abs(v->forwardSpeed());
    const int n = std::min(v->wheelCount(), kMaxWheels);
    // Runs over all slots, not just the wheels present, so a slot that lost its wheel ends its
    // mark.
    for (int i = 0; i < kMaxWheels; ++i) {
        WheelTrail& trail = trails_[std::size_t(i)];
        if (WheelCollider* wheel = i < n ? v->wheelAt(i) : nullptr)
            wheelEffects(*wheel, trail, *v, speed, dt);
        else
            trail.marking = false;
    }
}

void VehicleEffects::wheelEffects(WheelCollider& wheel, WheelTrail& trail,
                                  const VehicleController& v, float speed, float dt) {
    // Ending the mark in the air makes the landing start a new one instead of bridging the jump.
    if (!wheel.isGrounded()) {
        trail.marking = false;
        return;
    }
    const Vec3 contact = wheel.contactPoint();
    const float dustiness = groundDust(wheel);
    if (dustiness > 0 && speed > minDustSpeed) {
        // Share of the way from minimum to full dust speed. With 2 and 12, a speed of 7 gives 0.5,
        // so the rate is scaled by 0.3 + 0.35 = 0.65. The 0.1 floor prevents a division by zero
        // when both speeds are equal.
        const float share = std::clamp(
            (speed - minDustSpeed) / std::max(fullDustSpeed - minDustSpeed, 0.1f), 0.0f, 1.0f);
        ++dusty_;
        puff(dust.get(), contact + Vec3(0, 0.15f, 0),
             owed(trail.dustDebt, dustRate * dustiness * (0.3f + 0.7f * share), dt));
    }
    const bool sliding =
        std::abs(wheel.sidewaysSlip()) > slideSlip || std::abs(wheel.forwardSlip()) > slideSlip;
    const bool braking = v.appliedBrake() >= hardBrake && speed > hardBrakeSpeed;
    // The input field holds only game code's handbrake; the player's shows up as wheel torque
    // above the pedal's full 2500 (by default).
    const bool handbrake = v.handbrakeInput > 0.5f || wheel.brakeTorque > v.brakeTorque;
    const bool marking = speed > 1.0f && (sliding || braking || (handbrake && speed > 3.0f));
    if (!marking) {
        trail.marking = false;
        return;
    }
    ++sliding_;
    // Dusty ground takes the slide as dust, firm ground as smoke.
    if (dustiness <= 0)
        puff(tyreSmoke.get(), contact + Vec3(0, 0.2f, 0), owed(trail.smokeDebt, smokeRate, dt));
    const Vec3 at = contact + Vec3(0, kMarkLift, 0);
    const float moved = glm::length(at - trail.last);
    // A new mark only records its starting point; a segment needs a second one.
    if (!trail.marking || moved > kMarkBreak) {
        trail.marking = true;
        trail.last = at;
        return;
    }
    // The last point stays put here, so short moves add up: at 0.1 per frame, a step of 0.25 is
    // reached on the third.
    if (moved < markStep) return;
    if (SkidMarks* marks = skidMarks.get())
        marks->add(trail.last, at, markWidth, dustiness > 0 ? 0.5f : 1.0f);
    trail.last = at;
}

void VehicleEffects::exhaustEffects(const VehicleController& v) {
    const float throttle = std::clamp(v.appliedThrottle(), 0.0f, 1.0f);
    for (ExhaustPipe& pipe : exhausts)
        exhaustEffects(pipe, v.engineRunning, throttle);
}

void VehicleEffects::exhaustEffects(ExhaustPipe& pipe, bool running, float throttle) {
    ParticleSystem* smoke = pipe.smoke.get();
    if (!smoke) return;
    const MeshRenderer* shownWith = pipe.pipe.get();
    // A pipe with a model smokes only while that model is drawn; without one, the engine alone
    // decides.
    const bool on = running && (!shownWith || shownWith->shouldDraw());
    if (!on) {
        if (smoke->isEmitting()) smoke->stop();
        return;
    }
    if (!smoke->isEmitting() && smoke->isActiveAndEnabled()) smoke->play();
    // Blends linearly from idle to full: rates of 10 and 40 give 25 at half throttle.
    smoke->emissionRate = exhaustIdleRate + (exhaustFullRate - exhaustIdleRate) * throttle;
    smoke->startColor.a = exhaustIdleAlpha + (exhaustFullAlpha - exhaustIdleAlpha) * throttle;
}

} // namespace engine
