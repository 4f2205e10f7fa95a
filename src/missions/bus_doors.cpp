/*
 * Opens and closes the bus doors and sends the bus on afterwards. press() toggles them: opening
 * sets the current stop's passengers walking, closing starts the timer for activeBusNow(). That
 * method brings back the driving camera, then either leads to the end of the level or returns
 * control and shows the next stop. The stops work with this class from their side: they set
 * `currentPoint` and `actionCamera` and read `open`.
 */
#include "missions/bus_doors.h"

#include "common/show.h"
#include "missions/bus_stop.h"
#include "missions/level_result.h"
#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

void gateManager::reflect(engine::TypeBuilder<gateManager>& t) {
    t.field("currentPoint", &gateManager::currentPoint)
        .field("drvCamera", &gateManager::drvCamera)
        .field("actionCamera", &gateManager::actionCamera)
        .field("gateButton", &gateManager::gateButton)
        .field("backGateAnim", &gateManager::backGateAnim)
        .field("frontGateAnim", &gateManager::frontGateAnim)
        .field("open", &gateManager::open)
        .field("sprte", &gateManager::sprte)
        .field("gateImage", &gateManager::gateImage)
        .field("door", &gateManager::door);
    t.op("press", &gateManager::press)
        .op("openGate", &gateManager::openGate)
        .op("closeGate", &gateManager::closeGate)
        .op("pressForBusControl", &gateManager::pressForBusControl)
        .op("activeBusNow", &gateManager::activeBusNow)
        .op("levelComplete", &gateManager::levelComplete);
}

void gateManager::awake() {
    // The first instance to wake keeps the role; a later one removes its whole object and returns
    // before it can claim `instance`.
    if (gateManager* other = instance.get(); other && other != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
}

void gateManager::showPicture(std::size_t entry) {
    engine::Image* image = gateImage.get();
    // With fewer pictures than entries, the image keeps the sprite it has.
    if (image && entry < sprte.size()) image->sprite = sprte[entry];
}

void gateManager::press() {
    if (open) {
        // Both flags change together; `open` is the one the stops poll in their trigger.
        door = open = false;
        closeGate();
        showPicture(1);
    } else {
        door = open = true;
        openGate();
        showPicture(0);
    }
}

// Leaves `open` alone, as closeGate() does, so calling either directly moves the gates without
// telling the stops that poll the flag.
void gateManager::openGate() {
    for (const auto& anim : {backGateAnim, frontGateAnim})
        if (engine::Animator* a = anim.get()) {
            // The animators take two separate flags, so each change sets one and clears the other;
            // otherwise both would be true after the first open and close.
            a->setBool("open", true);
            a->setBool("close", false);
        }
    if (parkManager* stop = currentPoint.get()) stop->moveAllPassangers();
    show(gateButton, false);
}

void gateManager::closeGate() {
    for (const auto& anim : {backGateAnim, frontGateAnim})
        if (engine::Animator* a = anim.get()) {
            a->setBool("open", false);
            a->setBool("close", true);
        }
    pressForBusControl();
    show(gateButton, false);
}

void gateManager::pressForBusControl() {
    invoke("activeBusNow", 2.0f);
}

void gateManager::activeBusNow() {
    // Done before the stop is looked up, so the driver's view returns even when there is no
    // current stop.
    show(drvCamera, true);
    show(actionCamera, false);
    parkManager* stop = currentPoint.get();
    if (!stop) return;
    // On this path control is not returned: `canControl` stays false, as the stop set it on
    // parking.
    if (stop->completeCheckPoint) {
        world().destroy(stop->gameObject());
        // The second wait of 2 s puts the report about 4 s after the doors began to close.
        invoke("levelComplete", 2.0f);
        return;
    }
    engine::VehicleManager* m = engine::VehicleManager::find(world());
    if (engine::VehicleController* v = m ? m->activePlayerVehicle.get() : nullptr)
        v->canControl = true;
    if (engine::GameObject* item = world().find("MMButtonItem(Clone)")) world().destroy(item);
    // Must come before the stop is destroyed, as the next object is read from it.
    show(stop->activeNext, true);
    world().destroy(stop->gameObject());
}

void gateManager::levelComplete() {
    reportLevelComplete(world());
}

// --- busFinderIncomplete -------------------------------------------------------------

void busFinderIncomplete::reflect(engine::TypeBuilder<busFinderIncomplete>& t) {
    t.field("mGateManager", &busFinderIncomplete::mGateManager);
    t.op("pressMe", &busFinderIncomplete::pressMe);
}

void busFinderIncomplete::awake() {
    // Unlike the doors, the last one to wake takes the place and no other is destroyed.
    instance = this;
}

void busFinderIncomplete::pressMe() {
    if (gateManager* g = mGateManager.get()) g->press();
}

} // namespace game
