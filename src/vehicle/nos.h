// Nitro: while the button is held the truck gets a push, the flame shows, the camera
// widens and the bar drains; an empty bar ends it and hides the button. Pick-ups refill.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {
class Camera;
class Image;
class RigidBody;
class WheelCollider;
} // namespace engine

namespace game {

class nos : public engine::Behaviour, public engine::VehicleBoostReceiver {
    HR_TYPE(nos, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<nos>& t);

    static inline engine::Ref<nos> instance;

    /// The flame of the body on show (the body switch replaces it).
    engine::Ref<engine::GameObject> nitros;
    engine::Ref<engine::GameObject> nosButton;
    /// Direction of the push in the truck's own axes.
    engine::Vec3 forceDirection{0, 0, 1};
    engine::Ref<engine::RigidBody> root;
    /// Newtons along forceDirection.
    float magnitudeOfForce = 40000;
    engine::Ref<engine::Camera> drvChildCamera;
    /// True while boosting.
    bool noss = false;
    engine::Ref<engine::Image> fillImage;
    /// Drain of the bar per second while boosting (0 never empties).
    float fillAmount = 0.17f;
    float maxFieldOfView = 75, minFieldOfView = 60;
    /// Degrees of widening per physics step while boosting.
    float fieldChangeFactor = 0.5f;
    std::vector<engine::Ref<engine::WheelCollider>> wheel_colliders;
    /// The motor torque was set for the current press.
    bool ok = false;

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;

    void pressForNos();
    void releaseNos();
    void activeNos();
    void NosEffect();
    /// The vehicle's own boost pushes through the nitro as well.
    void boostStep() override { NosEffect(); }
    void IncInFiedOfView();
    void DecInFiedOfView();
};

/// A spinning pick-up that refills the nitro bar of the truck that drives through it.
class rotateNitro : public engine::Behaviour {
    HR_TYPE(rotateNitro, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<rotateNitro>& t) {
        t.field("R_Direction", &rotateNitro::R_Direction).field("speed", &rotateNitro::speed);
    }
    /// Degrees per second about each axis, times speed.
    engine::Vec3 R_Direction{0, 1, 0};
    float speed = 90;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
