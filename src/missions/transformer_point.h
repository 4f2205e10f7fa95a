// The transformer zone: a truck that drives in changes to another body, and with `action`
// the moment is shown from an action camera in slow motion.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class bodies;

class transformerPoint : public engine::Behaviour {
    HR_TYPE(transformerPoint, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<transformerPoint>& t);

    /// The game time scale of the action shot.
    static constexpr float kSlowMotion = 0.2f;
    /// Game seconds of slow motion (five real seconds at that scale).
    static constexpr float kActionSeconds = 1.0f;

    /// Kept for the scenes; the body is drawn at random.
    int carIndex = 0;
    engine::Ref<engine::GameObject> actionCamera;
    engine::Ref<engine::GameObject> drvCamera;
    /// The body switcher of the truck that came in last.
    engine::Ref<bodies> b;
    bool action = false;

    void onTriggerEnter(engine::Collider& other) override;
    void PlayAction();
    void resetAll();
    void hideMe();
};

} // namespace game
