// The two-position gear indicator: a scroll bar used as a lever and one image per position.
// With the player's manual gears chosen, its two controls also shift the truck's gearbox
// up and down; with the automatic box they only move the lever.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Scrollbar;
class VehicleController;
} // namespace engine

namespace game {

class gearManager : public engine::Behaviour {
    HR_TYPE(gearManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<gearManager>& t);

    engine::Ref<engine::Component> uiDashboard;
    engine::Ref<engine::Scrollbar> gearSlider;
    /// [0] shown in the up position, [1] in the down position.
    std::vector<engine::Ref<engine::Image>> imagee;

    void start() override;
    void gearUp();
    void gearDown();

  private:
    engine::VehicleController* playerVehicle() const;
    void moveLever(bool up);
    void showImage(int index, bool on);
};

} // namespace game
