// The level-selection screen of the level track: fifteen level buttons (level 1 always
// open, levels 2 to 15 by their stored unlock flags), the cash label, the arrows that
// nudge the pager's scroll bar, and the start of a level through the loading overlay.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/level_pager.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"

namespace game {

class LevelLockManager : public engine::Behaviour {
    HR_TYPE(LevelLockManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<LevelLockManager>& t);

    static constexpr int kLockedLevels = 14; // levels 2 to 15

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::LevelPager> myPage;
    int levelTwo = 0, levelThree = 0, levelFour = 0, levelFive = 0, levelSix = 0, levelSeven = 0,
        levelEight = 0, levelNine = 0, levelTen = 0, levelEleven = 0, levelTwelve = 0,
        levelThirteen = 0, levelFourteen = 0, levelFifteen = 0;
    std::vector<int> levelLocks = std::vector<int>(kLockedLevels, 0);
    engine::Ref<engine::Scrollbar> moveSlider;
    float moveValue = 0.01f;
    /// The buttons of levels 2 to 15; each one's first child is its lock icon.
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::Text> totalcoins;
    engine::Ref<engine::LevelPager> bar;
    int whichValue = 0;

    void awake() override;
    void start() override;
    void update() override;

    void getAllLevelPrefs();
    void setAllLevelPrefs();
    void lockUnlock();
    void startLevel(int levelNumber);
    void unlockLevels(int number);
    void unlockLevel(int i);
    void moveLeft();
    void moveRight();
    void backToMain();
    void backToShop();
    void doJob();
    void showRewaredVideoCoins() {}
    void LoadRewardedVideo() {}
    void ShowFBRewardedVideo() {}
    void showRewaredVideo() {}

  private:
    int* levelField(int levelIndex);
};

} // namespace game
