// The difficulty track's level choice: one unlock counter per difficulty (easy, medium,
// hard) opens level buttons 1 … n, re-read every frame so the locks follow the store and
// the chosen difficulty at once; choosing a level grants the weapon of levels 3 to 8 and
// hands over to the weapon selection.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/level_pager.h"

namespace game {

class LevelController : public engine::Behaviour {
    HR_TYPE(LevelController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<LevelController>& t);

    engine::Ref<engine::GameObject> LevelSelecPanel, GameDifficultyPanel, WeaponSelectionPanel;
    std::vector<engine::Ref<engine::Button>> LevelButtons;
    std::vector<engine::Ref<engine::GameObject>> LockImages;
    /// Open levels of the current difficulty.
    int levelID = 0;
    int MaxLevel = 10;
    engine::Ref<engine::LevelPager> pager;

    void awake() override;
    void start() override;
    void update() override;

    void showlock();
    void Loadlevel();
    /// `level` is 1-based.
    void LevelIndex(int level);
    void BackButton();

  private:
    /// The three separate tests of the stored difficulty, each on a fresh read.
    void readCounters(bool logCases);
};

} // namespace game
