// What the tyres and the engine leave behind, on the vehicle's object: dust thrown up
// from dusty ground (a ground material's "dust" float, 0 to 1), white tyre smoke and
// black skid marks where a tyre slides or the brakes are stood on hard, and exhaust
// smoke that thickens with the throttle. Looks only: nothing here touches the driving.
#pragma once

#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class MeshRenderer;
class ParticleSystem;
class SkidMarks;
class VehicleController;
class WheelCollider;

/// One exhaust stack: its smoke, and the part that carries the pipe. A vehicle that
/// swaps bodies has a stack per body; each smokes only while its pipe is drawn.
struct ExhaustPipe {
    Ref<ParticleSystem> smoke;
    Ref<MeshRenderer> pipe;
    static void fields(StructBuilder<ExhaustPipe>& b);
};

class VehicleEffects : public Behaviour {
    HR_TYPE(VehicleEffects, Behaviour)

  public:
    static void reflect(TypeBuilder<VehicleEffects>& t);

    /// The vehicle whose wheels and throttle are read (found on this object if empty).
    Ref<VehicleController> vehicle;
    /// Moved to each dusty tyre's contact and asked for particles there.
    Ref<ParticleSystem> dust;
    /// The same for sliding tyres on firm ground.
    Ref<ParticleSystem> tyreSmoke;
    /// Emit on their own; their rate and opacity follow the throttle.
    std::vector<ExhaustPipe> exhausts;
    Ref<SkidMarks> skidMarks;

    /// Dust puffs per second from one tyre at full dust, at `fullDustSpeed` and above.
    float dustRate = 30;
    /// Below this ground speed (m/s) nothing is thrown up; dust grows up to fullDustSpeed.
    float minDustSpeed = 2.0f;
    float fullDustSpeed = 14.0f;
    /// A tyre asked for more than this share of its grip is sliding (1 = at the limit).
    float slideSlip = 1.0f;
    /// Brake pedal share above which, faster than hardBrakeSpeed (m/s), tyres mark.
    float hardBrake = 0.9f;
    float hardBrakeSpeed = 8.0f;
    /// Tyre smoke puffs per second from one sliding tyre.
    float smokeRate = 25;
    float markWidth = 0.35f;
    /// A mark is laid once the tyre has moved this far (m) since the last one.
    float markStep = 0.4f;
    /// Exhaust puffs per second idling and at full throttle, and their opacity.
    float exhaustIdleRate = 6;
    float exhaustFullRate = 40;
    float exhaustIdleAlpha = 0.25f;
    float exhaustFullAlpha = 0.6f;

    /// Tyres marking the ground in the last frame.
    int slidingWheels() const { return sliding_; }
    /// Tyres throwing up dust in the last frame.
    int dustyWheels() const { return dusty_; }

    void update() override;

  private:
    struct WheelTrail {
        bool marking = false;
        Vec3 last{0.0f};
        float dustDebt = 0, smokeDebt = 0;
    };
    static constexpr int kMaxWheels = 8;
    void wheelEffects(WheelCollider& wheel, WheelTrail& trail, const VehicleController& v,
                      float speed, float dt);
    void exhaustEffects(const VehicleController& v);
    void exhaustEffects(ExhaustPipe& pipe, bool running, float throttle);

    std::array<WheelTrail, kMaxWheels> trails_{};
    int sliding_ = 0, dusty_ = 0;
};

/// How dusty the ground under a tyre is: its renderer's material "dust" float, 0 to 1.
float groundDust(const WheelCollider& wheel);

} // namespace engine
