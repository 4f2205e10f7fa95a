/*
 * Moves passengers through their ride by trigger contacts. The passenger's tag and pointIndex
 * carry the progress between handlers: tags decide which triggers react, and the way-point
 * triggers advance pointIndex one step at a time. Sitting down restarts pointIndex at 0 and
 * changes the tag from "pick" to "drop"; an indexChanger marked as dropper later sets "change".
 * Stops are told through their passenger counters and activeBus.
 */
#include "missions/passenger_triggers.h"

#include <algorithm>

#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "missions/passenger.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace game {

namespace {

manController* passengerOf(engine::Collider& c) {
    return c.gameObject()->getComponent<manController>();
}

int boardingPoints() {
    myWayPoints* w = myWayPoints::instance.get();
    return w ? static_cast<int>(w->allWayPoints.size()) : 0;
}

} // namespace

void pleaseSit::onTriggerEnter(engine::Collider& other) {
    gateManager* doors = gateManager::instance.get();
    // Checked on entry only, so touching a seat while the doors are shut does not seat the
    // passenger later by itself.
    if (!doors || !doors->open) return;
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag("pick")) return;
    manController* man = passengerOf(other);
    if (!man) return;
    // Only the passenger this seat is meant for: a boarder on the way to a seat further
    // back brushes past the others and must not take them.
    engine::GameObject* holder = man->seats.get();
    if (!holder || holder->transform().child(man->mySeatIndex) != &transform()) return;
    o->transform().setPositionAndRotation(transform().position(), transform().rotation());
    o->transform().setParent(&transform(), true);
    man->myState = state::sit;
    parkManager* stop = man->myPickPoint.get();
    // Clamped at 0, so a stop whose count is already used up never goes negative.
    if (stop) stop->myPassanger = std::max(stop->myPassanger - 1, 0);
    man->drop = true;
    man->pointIndex = 0;
    if (stop) stop->activeBus();
    // With "pick" gone, touching the seat again fails the tag test above, so the stop's count
    // drops once per boarding.
    o->setTag("drop");
}

void indexChanger::reflect(engine::TypeBuilder<indexChanger>& t) {
    t.field("index", &indexChanger::index)
        .field("myTag", &indexChanger::myTag)
        .field("thisIsDroper", &indexChanger::thisIsDroper)
        .field("controller", &indexChanger::controller);
}

void indexChanger::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag(myTag)) return;
    manController* man = passengerOf(other);
    // Way points count only in order: at pointIndex 2, triggers 1 and 3 are ignored and trigger 2
    // raises it to 3. A repeated contact no longer matches.
    if (!man || man->pointIndex != index) return;
    controller = man;
    man->pointIndex += 1;
    // With five boarding points, completing index 4 gives 5 and sets arrived.
    if (man->pointIndex >= boardingPoints()) man->arrived = true;
    if (!thisIsDroper) return;
    o->setTag("change");
    if (parkManager* stop = man->myDropPoint.get()) {
        stop->drops += 1;
        stop->activeBus();
    }
}

void dropIndexChanger::reflect(engine::TypeBuilder<dropIndexChanger>& t) {
    t.field("index", &dropIndexChanger::index).field("myTag", &dropIndexChanger::myTag);
}

void dropIndexChanger::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag(myTag)) return;
    log().info(o->tag());
    manController* man = passengerOf(other);
    if (!man || man->pointIndex != index) return;
    man->pointIndex += 1;
    if (man->pointIndex >= boardingPoints()) man->arrived = true;
}

void droped::reflect(engine::TypeBuilder<droped>& t) {
    t.field("myTag", &droped::myTag);
}

void droped::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag(myTag)) return;
    log().info(o->tag());
    manController* man = passengerOf(other);
    if (!man) return;
    if (parkManager* stop = man->myDropPoint.get()) stop->drops += 1;
}

} // namespace game
