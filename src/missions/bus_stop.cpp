/*
 * Recognises a bus parked at a stop and sets passengers walking. While a vehicle is inside the
 * trigger, onTriggerStay() compares its direction and speed with the limits; once they fit, it
 * takes control away, changes cameras and registers this stop with the gate manager. The doors
 * then lead: opening them calls moveAllPassangers(), and the trigger, on seeing `open`, releases
 * the passengers listed for dropping. `park` and `leaveall` let each of these two steps happen
 * once.
 */
#include "missions/bus_stop.h"

#include <algorithm>
#include <cmath>

#include "common/show.h"
#include "missions/bus_doors.h"
#include "missions/passenger.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

void parkManager::reflect(engine::TypeBuilder<parkManager>& t) {
    t.field("completeCheckPoint", &parkManager::completeCheckPoint)
        .field("actionCamera", &parkManager::actionCamera)
        .field("drvCamera", &parkManager::drvCamera)
        .field("minimumParkingOffset", &parkManager::minimumParkingOffset)
        .field("maximumParkingOffset", &parkManager::maximumParkingOffset)
        .field("minimumDistance", &parkManager::minimumDistance)
        .field("busSpeed", &parkManager::busSpeed)
        .field("gateButton", &parkManager::gateButton)
        .field("controller", &parkManager::controller)
        .field("myallPassanger", &parkManager::myallPassanger)
        .field("myPassanger", &parkManager::myPassanger)
        .field("myDropPassanger", &parkManager::myDropPassanger)
        .field("drops", &parkManager::drops)
        .field("dropMyPassangerPlz", &parkManager::dropMyPassangerPlz)
        .field("test", &parkManager::test)
        .field("park", &parkManager::park)
        .field("leaveall", &parkManager::leaveall)
        .field("activeNext", &parkManager::activeNext);
    t.op("getActionCaamera", &parkManager::getActionCaamera)
        .op("moveAllPassangers", &parkManager::moveAllPassangers)
        .op("activeBus", &parkManager::activeBus);
}

void parkManager::start() {
    invoke("getActionCaamera", 1.0f);
}

void parkManager::getActionCaamera() {
    engine::VehicleManager* m = engine::VehicleManager::find(world());
    engine::VehicleController* v = m ? m->activePlayerVehicle.get() : nullptr;
    // The camera is found by its place among the vehicle's children, so reordering them changes
    // what is picked. If there is none, the camera fields stay as they were.
    engine::Transform* cam = v ? v->transform().child(5) : nullptr;
    if (!cam) return;
    actionCamera = &cam->gameObject();
    if (gateManager* g = gateManager::instance.get()) g->actionCamera = actionCamera;
}

void parkManager::onTriggerStay(engine::Collider& other) {
    auto* vehicle = other.gameObject()->getComponent<engine::VehicleController>();
    if (!vehicle) return;
    controller = vehicle;
    const engine::Vec3 a = vehicle->transform().forward();
    const engine::Vec3 b = transform().forward();
    // The floor of 1e-6 prevents a division by zero. The clamp in the next step keeps a rounding
    // result just above 1 from turning acos() into NaN.
    const float cosine = glm::dot(a, b) / std::max(glm::length(a) * glm::length(b), 1e-6f);
    // The angle runs from 0 to 180 degrees and has no side: same direction gives 0, crosswise 90,
    // opposite 180.
    const float angle = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    gateManager* doors = gateManager::instance.get();
    // Both angle limits are exclusive, so an angle equal to either one does not count as parked.
    if (minimumParkingOffset < angle && angle < maximumParkingOffset &&
        vehicle->speedKmh() < busSpeed && !park) {
        // Without this flag, control would be taken and the cameras switched again in every
        // trigger step that still fits.
        park = true;
        vehicle->canControl = false;
        show(drvCamera, false);
        show(actionCamera, true);
        // The doors reach the passengers and the next stop through this reference, so it is set
        // before the button is shown.
        if (doors) doors->currentPoint = this;
        show(gateButton, true);
        test = doors && doors->open;
    }
    // Kept apart from the parking step, because the doors can open in a later trigger step than
    // the one that parked the bus.
    if (doors && doors->open && !leaveall) {
        for (const auto& o : dropMyPassangerPlz)
            if (engine::GameObject* p = o.get())
                if (auto* man = p->getComponent<manController>()) man->myState = state::walk;
        leaveall = true;
    }
}

void parkManager::moveAllPassangers() {
    for (const auto& m : myallPassanger)
        if (manController* man = m.get()) man->myState = state::walk;
}

void parkManager::activeBus() {
    // Both tests are for equality: with myDropPassanger at 3, the button shows when drops is
    // exactly 3 and myPassanger exactly 0.
    if (myPassanger == 0 && drops == myDropPassanger) show(gateButton, true);
}

} // namespace game
