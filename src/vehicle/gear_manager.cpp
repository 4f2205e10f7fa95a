#include "vehicle/gear_manager.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/scrollbar.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

void gearManager::reflect(engine::TypeBuilder<gearManager>& t) {
    t.field("uiDashboard", &gearManager::uiDashboard).field("gearSlider", &gearManager::gearSlider);
    t.field("imagee", &gearManager::imagee);
    t.op("gearUp", &gearManager::gearUp).op("gearDown", &gearManager::gearDown);
}

void gearManager::showImage(int index, bool on) {
    if (index < static_cast<int>(imagee.size()) && imagee[index])
        imagee[index]->gameObject()->setActive(on);
}

engine::VehicleController* gearManager::playerVehicle() const {
    engine::VehicleManager* m = engine::VehicleManager::find(world());
    return m ? m->activePlayerVehicle.get() : nullptr;
}

void gearManager::start() {
    // Only the lever: the scene's start is no press of the gear control.
    moveLever(true);
}

void gearManager::moveLever(bool up) {
    if (gearSlider) gearSlider->setValue(up ? 0 : 1);
    showImage(0, up);
    showImage(1, !up);
}

void gearManager::gearUp() {
    moveLever(true);
    // With manual gears the control really shifts (the automatic box ignores it).
    if (engine::VehicleController* v = playerVehicle()) v->shiftUp();
}

void gearManager::gearDown() {
    moveLever(false);
    if (engine::VehicleController* v = playerVehicle()) v->shiftDown();
}

} // namespace game
