// The HUD's radar: the truck in the middle, heading up; enemies as red blips and the next
// task as a yellow one (held on the rim when it is farther than the radar reaches).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Radar : public engine::Behaviour {
    HR_TYPE(Radar, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Radar>& t);

    /// Metres from the truck to the rim.
    float rangeMetres = 150;
    /// Pixels from the centre to the rim, at the reference resolution.
    float radiusPixels = 100;
    std::vector<engine::Ref<engine::GameObject>> enemyBlips;
    engine::Ref<engine::GameObject> taskBlip;

    void update() override;
};

} // namespace game
