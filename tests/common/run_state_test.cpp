// The run-wide values the behaviours keep under their own static names all live in one
// RunState, so the one reset puts every one of them back.
#include <gtest/gtest.h>

#include "common/run_state.h"
#include "frontend/game_engine.h"
#include "frontend/level_pager_startup.h"
#include "play/game_manager.h"
#include "play/player_position_manager.h"
#include "play/time_manager.h"
#include "vehicle/bodies.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

using namespace game;

TEST(RunState, OneResetPutsEveryRunWideStaticBackAsAFreshStartHasIt) {
    PlayerPositionManager::currentLevel = 7;
    TruckSwitchManager::SELECTED_TRUCK = 3;
    UP_GRADE::SelectedHandling = 0.5f;
    UP_GRADE::SelectedAccerlaration = 0.6f;
    UP_GRADE::SelectedPower = 0.7f;
    UP_GRADE::SelectedNitro = 0.8f;
    TimeManager::isTimerPaused = false;
    TimeManager::maxTime = 12;
    GameManager::INCREASE_LEVEL = 4;
    LevelPagerStartup::INCREASE_LEVEL = 5;
    GAME_ENGINE::PLAYER_CASH = 9000;
    bodies::temp = 2;
    // The statics are the run state, not copies of it.
    EXPECT_EQ(runState.currentLevel, 7);
    EXPECT_EQ(runState.PLAYER_CASH, 9000);
    EXPECT_EQ(runState.bodySwap, 2);

    resetRunState();

    EXPECT_EQ(PlayerPositionManager::currentLevel, 0);
    EXPECT_EQ(TruckSwitchManager::SELECTED_TRUCK, 0);
    EXPECT_EQ(UP_GRADE::SelectedHandling, 0);
    EXPECT_EQ(UP_GRADE::SelectedAccerlaration, 0);
    EXPECT_EQ(UP_GRADE::SelectedPower, 0);
    EXPECT_EQ(UP_GRADE::SelectedNitro, 0);
    EXPECT_TRUE(TimeManager::isTimerPaused);
    EXPECT_EQ(TimeManager::maxTime, TimeManager::kFallbackLimitSeconds);
    EXPECT_EQ(GameManager::INCREASE_LEVEL, 0);
    EXPECT_EQ(LevelPagerStartup::INCREASE_LEVEL, 0);
    EXPECT_EQ(GAME_ENGINE::PLAYER_CASH, 0);
    EXPECT_EQ(bodies::temp, 0);
}
