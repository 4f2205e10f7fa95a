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

    /// The world's settings, added on first use.
    static VehicleSettings& of(World& world);
};

} // namespace engine
