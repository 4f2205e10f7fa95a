// What the game keeps for one run of the program and never saves: the level being
// played, the chosen truck and its tuning, the countdown, the win counters, the cash
// mirror and the body swap. The behaviours that own each value reach it under their own
// static names (PlayerPositionManager::currentLevel and the rest are references to the
// fields here), so a screen reads as it always did while the whole run state sits in one
// struct with one reset.
#pragma once

namespace game {

struct RunState {
    /// The countdown's limit when the level data has none for the level.
    static constexpr float kFallbackLimitSeconds = 120;

    int currentLevel = 0;                  // PlayerPositionManager: level index being played
    int SELECTED_TRUCK = 0;                // TruckSwitchManager: truck index 0 … 3
    float SelectedHandling = 0;            // UP_GRADE: the selected truck's tuning, 0 … 1
    float SelectedAccerlaration = 0;       //
    float SelectedPower = 0;               //
    float SelectedNitro = 0;               //
    bool isTimerPaused = true;             // TimeManager: countdown held (objective panel)
    float maxTime = kFallbackLimitSeconds; // TimeManager: seconds left on the countdown
    int gameWins = 0;                      // GameManager::INCREASE_LEVEL
    int pagerWins = 0;                     // LevelPagerStartup::INCREASE_LEVEL
    int PLAYER_CASH = 0;                   // GAME_ENGINE: mirror of the stored cash
    int bodySwap = 0;                      // bodies::temp: truck body shown after a swap
};

/// The one run of the game in this process.
inline RunState runState;

/// Everything above back as a fresh start of the game has it; every test fixture calls
/// this before and after it builds its world.
inline void resetRunState() {
    runState = RunState{};
}

} // namespace game
