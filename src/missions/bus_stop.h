// A bus stop: accepts a bus that halts in its zone facing the right way and slowly
// enough, takes the wheel from the player and shows the door button.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class VehicleController;
}

namespace game {

class manController;

class parkManager : public engine::Behaviour {
    HR_TYPE(parkManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<parkManager>& t);

    /// This is the last stop: closing the doors here completes the level.
    bool completeCheckPoint = false;
    engine::Ref<engine::GameObject> actionCamera;
    engine::Ref<engine::GameObject> drvCamera;
    /// Open range (degrees) of the angle between the bus's and the stop's forward.
    float minimumParkingOffset = -1;
    float maximumParkingOffset = 30;
    float minimumDistance = 0; // not used
    /// The bus must be slower than this, km/h.
    float busSpeed = 5;
    engine::Ref<engine::GameObject> gateButton;
    engine::Ref<engine::VehicleController> controller;
    std::vector<engine::Ref<manController>> myallPassanger;
    /// Waiting passengers still to sit down.
    int myPassanger = 0;
    /// Passengers who get off here, and how many of them have arrived outside.
    int myDropPassanger = 0;
    int drops = 0;
    std::vector<engine::Ref<engine::GameObject>> dropMyPassangerPlz;
    bool test = false;
    bool park = false;
    bool leaveall = false;
    engine::Ref<engine::GameObject> activeNext;

    void start() override;
    void onTriggerStay(engine::Collider& other) override;

    void getActionCaamera();
    void moveAllPassangers();
    /// Shows the door button again once everybody boarding sat down and everybody
    /// leaving arrived.
    void activeBus();
};

} // namespace game
