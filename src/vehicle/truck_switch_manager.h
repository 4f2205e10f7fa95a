// Turns the player's choice into the truck of this scene: the one truck object gets the
// selected truck's tuning, nitro drain and body, and becomes the active player vehicle.
// Also offers the three driving control modes.
#pragma once

#include <vector>

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Outline;
class VehicleController;
} // namespace engine

namespace game {

class bodies;
class lookat;
class nos;

/// One band of the tuning table: a value in [lo, hi] (first band wins on a shared bound).
struct TuningBand {
    float lo, hi;
    float linear, angular;
    float nitroFill;
};
/// The ten bands, in the order they are tested.
const std::vector<TuningBand>& tuningBands();
/// The first band holding `value`, or null when it lies in none.
const TuningBand* findTuningBand(float value);

class TruckSwitchManager : public engine::Behaviour {
    HR_TYPE(TruckSwitchManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TruckSwitchManager>& t);

    static inline engine::Ref<TruckSwitchManager> instance;
    /// The truck chosen for play, 0 … 3; kept for the run.
    static inline int& SELECTED_TRUCK = runState.SELECTED_TRUCK;

    engine::Ref<engine::GameObject> currentTruck;
    engine::Ref<nos> mNos;
    /// Truck index forced in test mode.
    int whichPlayer = 0;
    /// Highlights of the control-mode buttons: [0] buttons, [1] steering wheel, [2] tilt.
    std::vector<engine::Ref<engine::Outline>> allOutLIne;
    /// The truck object of the scene; every truck index maps to it.
    engine::Ref<engine::GameObject> p1;
    engine::Ref<lookat> ctarget;
    bool testing = false;
    engine::Ref<bodies> body;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void activatetruck();
    void switchManager(int levelNumber);
    void nowInP1();
    void nowInP2() { nowInP1(); }
    void nowInP3() { nowInP1(); }
    void nowInP4() { nowInP1(); }
    void setHandling();
    void setPower();
    void setAccerlaration();
    void setNitro();
    void setCar();
    void useBTNnow();
    void useStreeingNow();
    void useTiltNow();

  private:
    engine::VehicleController* vehicle() const;
    void highlight(int which);
    void setMode(int mode);
};

} // namespace game
