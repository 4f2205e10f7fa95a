// The parking place of the trailer levels: two zones that must both hold the truck or its
// coupled trailer, and the judge that turns the place green, counts 3-2-1, stops the truck
// and reports the level won once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class MeshRenderer;
class Text;
class VehicleController;
} // namespace engine

namespace game {

class ParkingManager : public engine::Behaviour {
    HR_TYPE(ParkingManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ParkingManager>& t);

    /// Zone 1 and zone 2 report the vehicle now.
    bool t1 = false, t2 = false;
    engine::Ref<engine::GameObject> TimerCountMen;
    engine::Ref<engine::Text> CountDownText;
    engine::Ref<engine::VehicleController> Controller;
    /// Both zones were reported in the last frame.
    bool isFinish = false;
    /// The judge has reported the level complete (or the final stop was applied).
    bool FinisheD = false;
    /// The final stop of the vehicle has been applied.
    bool Score = false;
    bool VehcleParked = false;
    /// Show the countdown while the vehicle stands in the place.
    bool canLoadinnn = true;
    /// Game time (s) at which the countdown reaches zero.
    double endTime = 0;
    engine::Ref<engine::MeshRenderer> ParkRenderer;
    engine::Ref<engine::GameObject> drvCanvas;

    void start() override;
    void update() override;

    void findTruck();
    void kinemate();
    void complete();

  private:
    engine::Routine findControls();
    engine::Routine finalStopCheck();
    void paint(bool occupied);
    void hideDrivingControls();
    bool reported_ = false;
};

/// One zone of a parking place: reports a truck or trailer standing in it to the judge,
/// while the trailer is coupled; without one it shows its warning instead.
class ParkingTrigger : public engine::Behaviour {
    HR_TYPE(ParkingTrigger, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ParkingTrigger>& t);

    /// 1 or 2.
    int tNum = 1;
    engine::Ref<engine::GameObject> warning;
    engine::Ref<ParkingManager> tManager;

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

  private:
    void setFlag(bool on);
};

} // namespace game
