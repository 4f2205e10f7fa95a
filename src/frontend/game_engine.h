// The one object that lives across every scene from its first creation on, holding the
// run's in-memory cash counter. Later copies (each menu scene carries one so the game
// can start from any scene) remove themselves.
#pragma once

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class GAME_ENGINE : public engine::Behaviour {
    HR_TYPE(GAME_ENGINE, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<GAME_ENGINE>& t);

    /// The live instance, empty until the first one wakes (and after it is destroyed).
    static inline engine::Ref<GAME_ENGINE> Ads;
    /// Cash earned in this run through the countdown's cash operation; 0 at launch and
    /// never loaded from the store.
    static inline int& PLAYER_CASH = runState.PLAYER_CASH;

    void awake() override;
};

} // namespace game
