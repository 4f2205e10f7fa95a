// A camera (or any object) that keeps facing its target every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class lookat : public engine::Behaviour {
    HR_TYPE(lookat, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<lookat>& t) { t.field("target", &lookat::target); }
    engine::Ref<engine::GameObject> target;

    // Late, so it faces where the target ended up this frame.
    void lateUpdate() override {
        if (target) transform().lookAt(target->transform().position());
    }
};

} // namespace game
