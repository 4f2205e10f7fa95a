// The garage's truck selection: one truck on show at a time, paged left and right,
// bought with cash when locked, handed to the level when the player presses play. It
// also hosts the panels and stat bars the workshop uses.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

/// One truck of the garage (scene data).
struct Vehicle {
    engine::Ref<engine::GameObject> CarObject;
    /// The display name, and the store key of the truck's ownership flag.
    std::string Name;
    int price = 0;
    /// Recomputed from the store; never stored itself.
    bool isLocked = true;
    float speed = 0, power = 0, handeling = 0, nitro = 0;

    static void fields(engine::StructBuilder<Vehicle>& b) {
        b.field("CarObject", &Vehicle::CarObject)
            .field("Name", &Vehicle::Name)
            .field("price", &Vehicle::price)
            .field("isLocked", &Vehicle::isLocked)
            .field("speed", &Vehicle::speed)
            .field("power", &Vehicle::power)
            .field("handeling", &Vehicle::handeling)
            .field("nitro", &Vehicle::nitro);
    }
};

class vehicleLockManager : public engine::Behaviour {
    HR_TYPE(vehicleLockManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<vehicleLockManager>& t);

    static inline engine::Ref<vehicleLockManager> instance;

    engine::Ref<engine::GameObject> outOfCash, maxLimit, truckHolder, loading, backloading;
    engine::Ref<engine::Text> plyerCash, priceText, name;
    engine::Ref<engine::GameObject> buyBTN, playBTN, UpGrade, upGradePanel, priceTextHolder;
    engine::Ref<engine::Slider> handlingSlider, accerlarationSlider, powerSlider, nitroSlider;
    std::vector<Vehicle> cars;
    std::string levelName;
    int index = 0;
    int currentCarPrice = 0;

    void awake() override;
    void start() override;
    void update() override;

    void moveLeft();
    void moveRight();
    void buyVehicle();
    void playGame();
    void backToSelection();
    void backToMain();
    void updateCash();
    void changeDiscription(int number);
    void checkforCarLock();
    void done();
    void ShowOutOfCash();
    void showRewaredVideo() {}

    /// Whether truck `i` is locked; a truck without a record counts as locked.
    bool isLocked(int i) const;
};

} // namespace game
