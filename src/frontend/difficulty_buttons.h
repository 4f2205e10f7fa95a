// The difficulty track's two rows of choice buttons: the difficulty (easy 0, medium 1,
// hard 2) and the play mode (alone 0, team 1); each only writes its key.
#pragma once

#include "platform/core/component.h"

namespace game {

class DifficuiltyController : public engine::Behaviour {
    HR_TYPE(DifficuiltyController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<DifficuiltyController>& t);
    void GameDifficulty(int index);
};

class GameModeCotroller : public engine::Behaviour {
    HR_TYPE(GameModeCotroller, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<GameModeCotroller>& t);
    void AloneGameMode();
    void TeamGameMode();
};

} // namespace game
