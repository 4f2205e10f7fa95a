/*
 * Re-parents objects at run time: one component links to a set target after a delay, another to
 * the player's current truck at start, and a third only exposes fields.
 */
#include "missions/attachments.h"

#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

void myParent::reflect(engine::TypeBuilder<myParent>& t) {
    t.field("myParentt", &myParent::myParentt);
    t.op("setParent", &myParent::setParent);
}

void myParent::start() {
    invoke("setParent", 1.0f);
}

void myParent::setParent() {
    engine::GameObject* parent = myParentt.get();
    if (!parent) return;
    // The parent comes to this object, not the reverse. Moving it after the link was made would
    // carry this object along.
    parent->transform().setPosition(transform().position());
    // Refused (and so skipped) when the parent is this object or one of its children.
    transform().setParent(&parent->transform());
}

void iamchildof::start() {
    TruckSwitchManager* trucks = TruckSwitchManager::instance.get();
    // Tried once: without a current truck at this moment the object stays where it is in the
    // hierarchy.
    if (!trucks || !trucks->currentTruck) return;
    transform().setParent(&trucks->currentTruck->transform());
}

void myHandController::reflect(engine::TypeBuilder<myHandController>& t) {
    t.field("drvController", &myHandController::drvController)
        .field("steering", &myHandController::steering);
}

} // namespace game
