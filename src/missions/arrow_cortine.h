// Blinking arrow sets: one set of `sets` shows at a time, the next one every `waitTime`
// seconds of game time, round and round from the scene's start.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class arrowCortine : public engine::Behaviour {
    HR_TYPE(arrowCortine, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<arrowCortine>& t);

    std::vector<engine::Ref<engine::GameObject>> sets;
    float waitTime = 0.5f;
    /// The set shown next.
    int index = 0;

    void start() override;

  private:
    engine::Routine blink();
};

} // namespace game
