/*
 * Runs the garage screen: shows one truck, pages through the list, sells locked trucks and passes
 * the chosen index on to the level. Ownership and cash live in the store; the isLocked flags and
 * the labels are copies that done() rebuilds from it. Paging and the periodic refresh both end in
 * changeDiscription(), which also has the workshop load the same truck's values. The lock flags
 * must be current before that call, because the buttons and the workshop's selected values depend
 * on them.
 */
#include "vehicle/truck_selection.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/core/game_time.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

namespace game {

void vehicleLockManager::reflect(engine::TypeBuilder<vehicleLockManager>& t) {
    t.field("outOfCash", &vehicleLockManager::outOfCash)
        .field("maxLimit", &vehicleLockManager::maxLimit)
        .field("truckHolder", &vehicleLockManager::truckHolder)
        .field("loading", &vehicleLockManager::loading)
        .field("backloading", &vehicleLockManager::backloading)
        .field("plyerCash", &vehicleLockManager::plyerCash)
        .field("priceText", &vehicleLockManager::priceText)
        .field("name", &vehicleLockManager::name)
        .field("buyBTN", &vehicleLockManager::buyBTN)
        .field("playBTN", &vehicleLockManager::playBTN)
        .field("UpGrade", &vehicleLockManager::UpGrade)
        .field("upGradePanel", &vehicleLockManager::upGradePanel)
        .field("priceTextHolder", &vehicleLockManager::priceTextHolder)
        .field("handlingSlider", &vehicleLockManager::handlingSlider)
        .field("accerlarationSlider", &vehicleLockManager::accerlarationSlider)
        .field("powerSlider", &vehicleLockManager::powerSlider)
        .field("nitroSlider", &vehicleLockManager::nitroSlider)
        .field("cars", &vehicleLockManager::cars)
        .field("levelName", &vehicleLockManager::levelName)
        .field("index", &vehicleLockManager::index)
        .field("currentCarPrice", &vehicleLockManager::currentCarPrice);
    t.op("moveLeft", &vehicleLockManager::moveLeft)
        .op("moveRight", &vehicleLockManager::moveRight)
        .op("buyVehicle", &vehicleLockManager::buyVehicle)
        .op("playGame", &vehicleLockManager::playGame)
        .op("backToSelection", &vehicleLockManager::backToSelection)
        .op("backToMain", &vehicleLockManager::backToMain)
        .op("updateCash", &vehicleLockManager::updateCash)
        .op("changeDiscription", &vehicleLockManager::changeDiscription)
        .op("checkforCarLock", &vehicleLockManager::checkforCarLock)
        .op("done", &vehicleLockManager::done)
        .op("ShowOutOfCash", &vehicleLockManager::ShowOutOfCash)
        .op("showRewaredVideo", &vehicleLockManager::showRewaredVideo);
}

// The ownership flag of the first truck is written before checkforCarLock() reads the store; the
// other way round, a fresh store would show that truck as locked.
void vehicleLockManager::awake() {
    instance = this;
    time().setTimeScale(1);
    // The first truck is always owned.
    if (!cars.empty()) stored::setInt(world(), cars.front().Name, 1);
    show(outOfCash, false);
    checkforCarLock();
    updateCash();
}

// Left to start() because the workshop registers its instance in its own awake(), which may run
// after this one's.
void vehicleLockManager::start() {
    changeDiscription(index);
}

void vehicleLockManager::update() {
    // Every tenth frame, so cash changed elsewhere shows without reading the store each frame.
    if (time().frameCount() % 10 == 0) done();
}

bool vehicleLockManager::isLocked(int i) const {
    if (i < 0 || i >= static_cast<int>(cars.size())) return true;
    return cars[i].isLocked;
}

// Ownership is the integer stored under the truck's name: 0 means locked, and another value means
// owned.
void vehicleLockManager::checkforCarLock() {
    for (Vehicle& car : cars)
        car.isLocked = stored::getInt(world(), car.Name) == 0;
}

void vehicleLockManager::updateCash() {
    if (engine::Text* label = plyerCash.get())
        label->text = std::to_string(stored::getInt(world(), keys::PLAYER_CASH));
}

// The order matters: changeDiscription() picks the buttons from the isLocked flags that
// checkforCarLock() has just refreshed.
void vehicleLockManager::done() {
    checkforCarLock();
    updateCash();
    changeDiscription(index);
}

// Walks the whole list so that the trucks not on show are hidden in the same pass. A number
// outside the list hides them all and leaves the labels, price and buttons as they were. The
// workshop is given `index` rather than `number`, so callers pass the current index.
void vehicleLockManager::changeDiscription(int number) {
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        Vehicle& car = cars[i];
        if (i != number) {
            show(car.CarObject, false);
            continue;
        }
        show(car.CarObject, true);
        currentCarPrice = car.price;
        if (engine::Text* t = priceText.get()) t->text = std::to_string(car.price);
        if (engine::Text* t = name.get()) t->text = car.Name;
        // UpGradePanel() loads the truck's stored values into the sliders and copies them to the
        // garage's stat bars; the four text calls then refresh the upgrade counts and prices for
        // the same truck.
        if (UP_GRADE* workshop = UP_GRADE::instance.get()) {
            workshop->UpGradePanel(index);
            workshop->handleTextes();
            workshop->accerlarationTextes();
            workshop->powerTextes();
            workshop->nitroTextes();
        }
        if (car.isLocked) {
            show(playBTN, false);
            show(buyBTN, true);
            show(UpGrade, false);
            if (upgradeButton* toggle = upgradeButton::instance.get()) {
                // Setting index to 1 first makes the toggle take its inPanel() branch whatever
                // state it was in. Without it, the repeated refreshes of a locked truck would
                // swing the panel in and out in turn.
                toggle->index = 1;
                toggle->upGrageCall();
            }
            show(priceTextHolder, true);
        } else {
            show(playBTN, true);
            show(buyBTN, false);
            show(UpGrade, true);
            show(priceTextHolder, false);
        }
    }
}

void vehicleLockManager::moveLeft() {
    const int count = static_cast<int>(cars.size());
    // Wraps round at the left end: with four trucks, 0 goes to 3 and 2 goes to 1.
    index = index <= 0 ? count - 1 : index - 1;
    changeDiscription(index);
}

void vehicleLockManager::moveRight() {
    const int count = static_cast<int>(cars.size());
    // Wraps round at the right end: with four trucks, 3 goes to 0. An empty list gives 0 as well.
    index = index < count - 1 ? index + 1 : 0;
    changeDiscription(index);
}

void vehicleLockManager::buyVehicle() {
    if (index < 0 || index >= static_cast<int>(cars.size())) return;
    // The reference stays valid throughout, since nothing here adds to or removes from `cars`;
    // done() only changes fields of its entries.
    const Vehicle& car = cars[index];
    // An owned truck is not sold again (a second press in the same frame, or a bound call).
    if (stored::getInt(world(), car.Name) != 0) {
        done();
        return;
    }
    // The price of the truck on show itself: `currentCarPrice` is only filled in when the
    // screen first shows it, and a press before that must not buy the truck for nothing.
    const int price = car.price;
    const int balance = stored::getInt(world(), keys::PLAYER_CASH);
    // A balance equal to the price is enough. A negative price is refused, since subtracting it
    // would add cash.
    if (price < 0 || balance < price) {
        ShowOutOfCash();
        return;
    }
    {
        // Payment and ownership are written as one group, so that neither is stored without the
        // other. With 500 in cash and a price of 300, the store ends with 200 and the flag at 1.
        // The inner block ends the transaction before done() reads both values back.
        engine::Prefs::Transaction together(world().prefs());
        stored::setInt(world(), keys::PLAYER_CASH, balance - price);
        stored::setInt(world(), car.Name, 1);
    }
    done();
}

// Swaps the truck display for the out-of-cash panel; backToSelection() is the reverse.
void vehicleLockManager::ShowOutOfCash() {
    show(truckHolder, false);
    show(outOfCash, true);
}

void vehicleLockManager::backToSelection() {
    show(truckHolder, true);
    show(outOfCash, false);
}

void vehicleLockManager::playGame() {
    // This static refers to the run state, so the choice outlives this screen and is read by
    // TruckSwitchManager::start().
    TruckSwitchManager::SELECTED_TRUCK = index;
    show(loading, true);
}

void vehicleLockManager::backToMain() {
    show(backloading, true);
}

} // namespace game
