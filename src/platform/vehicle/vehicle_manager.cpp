/*
 * Holds the scene's choice of player vehicle on a component, and the player's steering options on
 * the world itself. Both are reached through `of`, which returns the one that exists and makes one
 * only when there is none, so callers need no set-up step.
 */
#include "platform/vehicle/vehicle_manager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

void VehicleManager::reflect(TypeBuilder<VehicleManager>& t) {
    t.field("activePlayerVehicle", &VehicleManager::activePlayerVehicle);
    t.op("setActivePlayerVehicle", &VehicleManager::setActivePlayerObject);
}

void VehicleManager::setActivePlayerVehicle(VehicleController* vehicle) {
    activePlayerVehicle = Ref<VehicleController>(vehicle);
}

void VehicleManager::setActivePlayerObject(GameObject* vehicleObject) {
    setActivePlayerVehicle(vehicleObject ? vehicleObject->getComponent<VehicleController>()
                                         : nullptr);
}

VehicleManager* VehicleManager::find(World& world) {
    return world.findObjectOfType<VehicleManager>();
}

VehicleManager& VehicleManager::of(World& world) {
    if (VehicleManager* m = find(world)) return *m;
    return *world.createObject("VehicleManager")->addComponent<VehicleManager>();
}

void VehicleSettings::setMobileInputMode(int mode) {
    mobileInputMode =
        mode >= 0 && mode <= 2 ? static_cast<MobileInputMode>(mode) : MobileInputMode::Buttons;
}

float VehicleSettings::shapeSteering(float input) const {
    const float x = std::clamp(input, -1.0f, 1.0f);
    // An exponent below 1 answers small inputs more strongly, above 1 more gently.
    const float sensitivity = std::clamp(steeringSensitivity, 0.5f, 2.0f);
    // The curve runs on the size of the input and the sign goes back on afterwards, since pow of a
    // negative base with a fractional exponent is NaN. At sensitivity 2, -0.25 becomes 0.25^0.5 =
    // 0.5 and so -0.5.
    return std::copysign(std::pow(std::fabs(x), 1.0f / sensitivity), x);
}

VehicleSettings& VehicleSettings::of(World& world) {
    if (auto* s = world.system<VehicleSettings>()) return *s;
    return world.addSystem<VehicleSettings>();
}

} // namespace engine
