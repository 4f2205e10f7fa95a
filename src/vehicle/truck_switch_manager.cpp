/*
 * Makes the scene's single truck object the active player vehicle and applies the selected truck's
 * tuning to it. start() registers the vehicle and sets button controls; activatetruck() then
 * switches the object on, points the camera target at it and writes handling, power, acceleration
 * and nitro. The tuning comes from the values the workshop left in UP_GRADE, with handling and
 * nitro going through a table of bands. Registration must come before tuning, because the vehicle
 * setters write to whichever vehicle is active.
 */
#include "vehicle/truck_switch_manager.h"

#include "common/lookat.h"
#include "platform/core/world.h"
#include "platform/ui/driving_controls.h"
#include "platform/ui/outline.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "vehicle/bodies.h"
#include "vehicle/nos.h"
#include "vehicle/up_grade.h"

namespace game {

const std::vector<TuningBand>& tuningBands() {
    // Irregular on purpose: band 9 keeps linear 0.9 and drops angular to 0.1; the nitro
    // column starts at 0.2 and skips 0.12.
    static const std::vector<TuningBand> bands = {
        {0.0f, 0.1f, 0.2f, 0.19f, 0.2f},  {0.1f, 0.2f, 0.3f, 0.18f, 0.19f},
        {0.2f, 0.3f, 0.4f, 0.17f, 0.18f}, {0.3f, 0.4f, 0.5f, 0.16f, 0.17f},
        {0.4f, 0.5f, 0.6f, 0.15f, 0.16f}, {0.5f, 0.6f, 0.7f, 0.14f, 0.15f},
        {0.6f, 0.7f, 0.8f, 0.13f, 0.14f}, {0.7f, 0.8f, 0.9f, 0.12f, 0.13f},
        {0.8f, 0.9f, 0.9f, 0.1f, 0.1f},   {0.9f, 1.0f, 1.0f, 0.0f, 0.0f},
    };
    // Built on the first call and shared afterwards, so pointers into it from findTuningBand()
    // stay valid.
    return bands;
}

// Both ends are inclusive and the first match wins. For example, 0.25 falls in the third band,
// giving linear 0.4, angular 0.17 and nitro fill 0.18, while 1.2 lies in none and gives null.
const TuningBand* findTuningBand(float value) {
    for (const auto& b : tuningBands())
        if (b.lo <= value && value <= b.hi) return &b;
    return nullptr;
}

void TruckSwitchManager::reflect(engine::TypeBuilder<TruckSwitchManager>& t) {
    t.field("currentTruck", &TruckSwitchManager::currentTruck)
        .field("whichPlayer", &TruckSwitchManager::whichPlayer)
        .field("allOutLIne", &TruckSwitchManager::allOutLIne)
        .field("p1", &TruckSwitchManager::p1)
        .field("ctarget", &TruckSwitchManager::ctarget)
        .field("testing", &TruckSwitchManager::testing)
        .field("body", &TruckSwitchManager::body);
    t.op("activatetruck", &TruckSwitchManager::activatetruck)
        .op("switchManager", &TruckSwitchManager::switchManager)
        .op("setCar", &TruckSwitchManager::setCar)
        .op("useBTNnow", &TruckSwitchManager::useBTNnow)
        .op("useStreeingNow", &TruckSwitchManager::useStreeingNow)
        .op("useTiltNow", &TruckSwitchManager::useTiltNow);
}

void TruckSwitchManager::awake() {
    instance = this;
    // Done in awake() so that the forced index is in place when start() reads it.
    if (testing) SELECTED_TRUCK = whichPlayer;
}

void TruckSwitchManager::start() {
    switchManager(SELECTED_TRUCK);
    useBTNnow();
}

void TruckSwitchManager::onDestroy() {
    // Clears the shared reference only if it still points here, so a manager that has registered
    // since keeps its place.
    if (instance.get() == this) instance.reset();
}

// Null when the world has no vehicle manager or no vehicle is active; the setters that use it then
// change nothing.
engine::VehicleController* TruckSwitchManager::vehicle() const {
    auto* manager = engine::VehicleManager::find(world());
    return manager ? manager->activePlayerVehicle.get() : nullptr;
}

// Indices 0 to 3 all end in nowInP1() and so use the same truck object. Another index registers no
// vehicle and leaves currentTruck as it was.
void TruckSwitchManager::switchManager(int levelNumber) {
    switch (levelNumber) {
    case 0:
        nowInP1();
        break;
    case 1:
        nowInP2();
        break;
    case 2:
        nowInP3();
        break;
    case 3:
        nowInP4();
        break;
    default:
        break;
    }
}

void TruckSwitchManager::nowInP1() {
    if (!p1) return;
    engine::VehicleManager::of(world()).setActivePlayerVehicle(
        p1->getComponent<engine::VehicleController>());
    currentTruck = p1;
}

// Needs currentTruck, which nowInP1() fills in, and does nothing without it. The nitro component
// is looked up before setNitro() uses it, and the body change follows after a delay of 0.1.
void TruckSwitchManager::activatetruck() {
    if (!currentTruck) return;
    currentTruck->setActive(true);
    if (ctarget) ctarget->target = currentTruck;
    mNos = currentTruck->getComponent<nos>();
    setHandling();
    setPower();
    setAccerlaration();
    setNitro();
    log().info(std::to_string(SELECTED_TRUCK));
    invoke("setCar", 0.1f);
}

void TruckSwitchManager::setHandling() {
    engine::VehicleController* v = vehicle();
    if (!v) return;
    // The direct formula covers values outside the table. Inside it the band replaces both
    // steering figures: 0.25 first gives 0.75 for each, then 0.4 linear and 0.17 angular. Traction
    // is the raw value either way.
    const float h = UP_GRADE::SelectedHandling;
    v->steeringAssistLinear = 1 - h;
    v->steeringAssistAngular = 1 - h;
    v->tractionAssist = h;
    if (const TuningBand* band = findTuningBand(h)) {
        v->steeringAssistLinear = band->linear;
        v->steeringAssistAngular = band->angular;
        v->tractionAssist = h;
    }
}

// Scales the selected value straight to torque: 0.5 gives 2500.
void TruckSwitchManager::setPower() {
    if (engine::VehicleController* v = vehicle()) v->engineTorque = UP_GRADE::SelectedPower * 5000;
}

// Scales the selected value to the engine speed limit: 0.5 gives 10000.
void TruckSwitchManager::setAccerlaration() {
    if (engine::VehicleController* v = vehicle())
        v->maxEngineRPM = UP_GRADE::SelectedAccerlaration * 20000;
}

// A value outside the bands leaves the component's fillAmount untouched.
void TruckSwitchManager::setNitro() {
    if (!mNos) return;
    if (const TuningBand* band = findTuningBand(UP_GRADE::SelectedNitro))
        mNos->fillAmount = band->nitroFill;
}

void TruckSwitchManager::setCar() {
    if (body) body->changeCar_2(SELECTED_TRUCK);
}

void TruckSwitchManager::setMode(int mode) {
    engine::VehicleSettings::of(world()).setMobileInputMode(mode);
    // The on-screen controls of the chosen mode come up with it.
    if (auto* controls = world().findObjectOfType<engine::DrivingControlsSwitcher>())
        controls->setMode(mode);
}

// Switches on one outline and off the rest. Empty entries are skipped, and an index outside the
// list switches them all off.
void TruckSwitchManager::highlight(int which) {
    for (int i = 0; i < static_cast<int>(allOutLIne.size()); ++i)
        if (allOutLIne[i]) allOutLIne[i]->setEnabled(i == which);
}

void TruckSwitchManager::useBTNnow() {
    setMode(0);
    highlight(0);
}

// Mode numbers and outline positions differ: steering is mode 2 with outline 1, tilt is mode 1
// with outline 2.
void TruckSwitchManager::useStreeingNow() {
    setMode(2);
    highlight(1);
}

void TruckSwitchManager::useTiltNow() {
    setMode(1);
    highlight(2);
}

} // namespace game
