// Sets up a level of the difficulty track: the chosen armoured truck on the level's start
// point, the level's content shown, the enemy and task totals of the placement table,
// and the one-time starter grant of level 1.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

/// Enemies and tasks of a level number; none for a number outside 1 … 10.
struct PlacementRow {
    int totalEnemies;
    int taskTotal;
};
const PlacementRow* placementRow(int levelNumber);

class playerPositionHoldar : public engine::Behaviour {
    HR_TYPE(playerPositionHoldar, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<playerPositionHoldar>& t);

    static constexpr int kStarterGernades = 2;
    static constexpr int kStarterHealthBoxes = 1;

    /// The level number 1 … 10 that chooses the table row.
    int PlayerCurrentPosIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> Players;
    std::vector<engine::Ref<engine::GameObject>> PlayerPositions;
    std::vector<engine::Ref<engine::GameObject>> LevelScontent;
    engine::Ref<engine::GameObject> ActiveTruck;

    void awake() override;
    void start() override;

    void PlayerPosintingMethod();
    void SetCurrentTruckOn();
};

} // namespace game
