// Turns the one gameplay scene into level n: the truck on level n's start marker, the
// selected truck activated, only level n's item group kept, the screen covered until then.
#pragma once

#include <vector>

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class GameManager;

class PlayerPositionManager : public engine::Behaviour {
    HR_TYPE(PlayerPositionManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<PlayerPositionManager>& t);

    static inline engine::Ref<PlayerPositionManager> instance;
    /// The level index being played (0 … 14); kept for the whole run, never saved.
    static inline int& currentLevel = runState.currentLevel;

    engine::Ref<GameManager> mGameManager;
    /// One start marker per level, by level index.
    std::vector<engine::Ref<engine::GameObject>> playerPositions;
    engine::Vec3 trailerOffset{0};
    /// One item group per level, by level index.
    std::vector<engine::Ref<engine::GameObject>> levelItems;
    /// Its first child is the truck rig that gets moved.
    engine::Ref<engine::GameObject> playerHolder;
    engine::Ref<engine::GameObject> blockOut;
    bool testing = false;
    int num = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void playerPosition();
    void setPlayerPosition(int level);
    void showHideLevelItems(int level);
    /// The start marker of `level`, or null when there is none.
    engine::GameObject* startMarker(int level) const;
};

} // namespace game
