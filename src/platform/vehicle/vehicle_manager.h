// The scene-wide vehicle manager (which vehicle the player drives) and the world-wide
// vehicle settings (how the phone's controls steer).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace engine {

class VehicleController;

class VehicleManager : public Behaviour {
    HR_TYPE(VehicleManager, Behaviour)

  public:
    static void reflect(TypeBuilder<VehicleManager>& t);

    /// The vehicle the player's input drives; empty for none.
    Ref<VehicleController> activePlayerVehicle;

    void setActivePlayerVehicle(VehicleController* vehicle);
    /// By object, for scene bindings: the controller on it (none when it has none).
    void setActivePlayerObject(GameObject* vehicleObject);

    /// The live manager of the world, or null.
    static VehicleManager* find(World& world);
    /// The live manager, made on an object of its own when the scene has none.
    static VehicleManager& of(World& world);
};

enum class MobileInputMode { Buttons = 0, Tilt = 1, SteeringWheel = 2 };

/// Settings that hold for the whole run, across scenes.
class VehicleSettings : public System {
  public:
    /// Which on-screen controls steer: buttons 0, tilt 1, steering wheel 2.
    MobileInputMode mobileInputMode = MobileInputMode::Buttons;
    int mobileInputModeIndex() const { return static_cast<int>(mobileInputMode); }
    /// Out-of-range values fall back to buttons.
    void setMobileInputMode(int mode);

    // How the player likes to steer and shift; the game keeps them in its saved settings.
    /// Steering response, 0.5 (gentle) .. 2 (quick): how far the wheels turn for part of
    /// the input and how fast they follow it. Full input is full lock at any setting.
    float steeringSensitivity = 1.0f;
    /// 0..1: how much of the lock is taken away at speed (1 the chassis' full reduction,
    /// 0 the standing lock at every speed).
    float speedSensitiveSteering = 1.0f;
    /// Gears chosen by the player (shift up and down) instead of the automatic box.
    bool manualGears = false;
    /// The driving view the player chose: chase 0, cab 1, free orbit 2 (see ChaseCamera).
    int driveView = 0;

    /// The player's steering input after the sensitivity: -1..1, same sign, full stays full.
    float shapeSteering(float input) const;

    /// The world's settings, added on first use.
    static VehicleSettings& of(World& world);
};

} // namespace engine
