/*
 * Judges whether the truck is parked and ends the level when it is. ParkingTrigger zones set t1
 * and t2 on their ParkingManager, whose update reads them each frame: a missing flag resets the
 * countdown, while both together brake the truck, paint the place green and start the steps
 * towards the win. The vehicle is fetched from TruckSwitchManager some two seconds after start, so
 * code using Controller must accept null. Once FinisheD or VehcleParked is set, update does
 * nothing more.
 */
#include "play/parking.h"

#include <string>

#include "platform/core/world.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_manager.h"
#include "vehicle/trailer_coupling.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

namespace {
constexpr float kCountdownSeconds = 4.0f;
constexpr float kParkedMassKg = 50000.0f;
const engine::Color kWaitingRed{0.88f, 0.19f, 0.19f, 1.0f};
const engine::Color kParkedGreen{0.25f, 0.75f, 0.34f, 1.0f};

engine::RigidBody* bodyOf(engine::VehicleController* v) {
    return v ? v->gameObject()->getComponent<engine::RigidBody>() : nullptr;
}
} // namespace

// --- ParkingManager -------------------------------------------------------------------

void ParkingManager::reflect(engine::TypeBuilder<ParkingManager>& t) {
    t.field("t1", &ParkingManager::t1)
        .field("t2", &ParkingManager::t2)
        .field("TimerCountMen", &ParkingManager::TimerCountMen)
        .field("CountDownText", &ParkingManager::CountDownText)
        .field("Controller", &ParkingManager::Controller)
        .field("isFinish", &ParkingManager::isFinish)
        .field("FinisheD", &ParkingManager::FinisheD)
        .field("Score", &ParkingManager::Score)
        .field("VehcleParked", &ParkingManager::VehcleParked)
        .field("canLoadinnn", &ParkingManager::canLoadinnn)
        .field("ParkRenderer", &ParkingManager::ParkRenderer)
        .field("drvCanvas", &ParkingManager::drvCanvas);
    t.op("findTruck", &ParkingManager::findTruck)
        .op("kinemate", &ParkingManager::kinemate)
        .op("complete", &ParkingManager::complete);
}

void ParkingManager::start() {
    endTime = time().time() + kCountdownSeconds;
    if (CountDownText) CountDownText->text = "3";
    startRoutine(findControls());
}

engine::Routine ParkingManager::findControls() {
    co_await engine::waitSeconds(0.03f);
    drvCanvas = world().findWithTag("drvCanvas");
    invoke("findTruck", 2.0f);
}

void ParkingManager::findTruck() {
    TruckSwitchManager* trucks = TruckSwitchManager::instance.get();
    engine::GameObject* truck = trucks ? trucks->currentTruck.get() : nullptr;
    Controller = truck ? truck->getComponent<engine::VehicleController>() : nullptr;
}

void ParkingManager::kinemate() {
    if (engine::RigidBody* body = bodyOf(Controller.get())) body->isKinematic = true;
}

void ParkingManager::complete() {
    // One parking place wins its level once, however many ways lead there.
    if (reported_) return;
    reported_ = true;
    FinisheD = true;
    if (GameManager* gm = GameManager::instance.get()) gm->levelComplete();
}

void ParkingManager::update() {
    if (FinisheD || VehcleParked) return;
    const double now = time().time();
    if (!(t1 && t2)) {
        if (TimerCountMen) TimerCountMen->setActive(false);
        isFinish = false;
        // Moved ahead on each frame without both flags, so the countdown is measured from the last
        // such frame.
        endTime = now + kCountdownSeconds;
        paint(false);
        return;
    }
    if (Controller) Controller->handbrakeInput = 1;
    hideDrivingControls();
    startRoutine(finalStopCheck());
    if (engine::RigidBody* body = bodyOf(Controller.get())) body->mass = kParkedMassKg;
    invoke("kinemate", 1.0f);
    invoke("complete", kCountdownSeconds);
    isFinish = true;
    paint(true);
    if (canLoadinnn) {
        if (TimerCountMen) TimerCountMen->setActive(true);
        if (CountDownText) CountDownText->gameObject()->setActive(true);
    }
    // The cast drops the fraction, so zero is reached one second before endTime. With endTime 24,
    // time 20.5 shows 3, 21.5 shows 2, 22.5 shows 1, and just after 23 the result is 0 and
    // complete runs, ahead of the invoked call, which reported_ then turns away.
    int remaining = static_cast<int>(endTime - now);
    if (remaining < 1) remaining = 0;
    if (CountDownText) CountDownText->text = std::to_string(remaining);
    if (remaining < 1) complete();
}

// Applies the final stop 4 s after both flags were seen, unless update has since put isFinish back
// to false. The marker it hides is the third child of this object's first child, so the order of
// the children matters.
engine::Routine ParkingManager::finalStopCheck() {
    co_await engine::waitSeconds(kCountdownSeconds);
    if (!isFinish) co_return;
    if (!Score) {
        FinisheD = true;
        Score = true;
        if (engine::VehicleController* v = Controller.get()) {
            v->brakeInput = 1;
            v->engineRunning = false;
            v->canControl = false;
            v->handbrakeInput = 1;
        }
        hideDrivingControls();
        // The place's marker (its board) goes once the vehicle is parked for good.
        if (engine::Transform* first = transform().child(0))
            if (engine::Transform* marker = first->child(2)) marker->gameObject().setActive(false);
    }
    VehcleParked = true;
}

void ParkingManager::paint(bool occupied) {
    if (!ParkRenderer) return;
    ParkRenderer->material().color = occupied ? kParkedGreen : kWaitingRed;
}

void ParkingManager::hideDrivingControls() {
    engine::GameObject* canvas = drvCanvas.get();
    if (!canvas) return;
    // Our driving canvas also carries the pause and result panels, which must stay
    // usable: hide only its driving controls when it has them.
    for (engine::Transform* child : canvas->transform().children())
        if (child->gameObject().name() == "DrivingControls") {
            child->gameObject().setActive(false);
            return;
        }
    // Reached when no child has that name; the whole canvas is hidden then.
    canvas->setActive(false);
}

// --- ParkingTrigger -------------------------------------------------------------------

void ParkingTrigger::reflect(engine::TypeBuilder<ParkingTrigger>& t) {
    t.field("tNum", &ParkingTrigger::tNum)
        .field("warning", &ParkingTrigger::warning)
        .field("tManager", &ParkingTrigger::tManager);
}

namespace {
bool truckOrTrailer(const engine::Collider& c) {
    const engine::GameObject* o = c.gameObject();
    return o && (o->compareTag("Player") || o->compareTag("Trailer"));
}
} // namespace

// A tNum of 1 writes t1 and any other number writes t2; without a manager the report is dropped.
void ParkingTrigger::setFlag(bool on) {
    ParkingManager* m = tManager.get();
    if (!m) return;
    (tNum == 1 ? m->t1 : m->t2) = on;
}

// Setting the flag while the vehicle stays, and not on entry, lets a trailer coupled inside the
// zone count. It also covers a partial exit: if the truck leaves while the trailer remains,
// onTriggerExit clears the flag and the next stay sets it again.
void ParkingTrigger::onTriggerStay(engine::Collider& other) {
    if (!truckOrTrailer(other)) return;
    const TruvexJoint* hitch = TruvexJoint::instance.get();
    if (hitch && hitch->attached)
        setFlag(true);
    else if (warning)
        warning->setActive(true);
}

void ParkingTrigger::onTriggerExit(engine::Collider& other) {
    if (truckOrTrailer(other)) setFlag(false);
}

} // namespace game
