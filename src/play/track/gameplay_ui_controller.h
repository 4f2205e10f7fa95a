// The difficulty track's HUD: types the level's objective, runs pause, replay and home,
// and announces a win or a loss with a typed message (the first announcement decides;
// the other kind is ignored for the rest of the scene). Its next-level button advances
// the saved difficulty-track counters.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class TypeWritter;
class playerPositionHoldar;

class GamePlayUIController : public engine::Behaviour {
    HR_TYPE(GamePlayUIController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<GamePlayUIController>& t);

    static inline engine::Ref<GamePlayUIController> share;
    static constexpr float kWinDelaySeconds = 2.5f;
    static constexpr float kLossDelaySeconds = 1.0f;

    engine::Ref<playerPositionHoldar> _GameManagerScript;
    engine::Ref<engine::GameObject> LoadingPanelBack, LoadingPanelCurrent;
    engine::Ref<engine::GameObject> PausePanel, GamePlayPanel, levelUpPanel, levelFailedPanel;
    std::vector<engine::Ref<engine::GameObject>> LevelUpButtons;
    engine::Ref<engine::GameObject> LevelObjectPanel;
    std::vector<std::string> LevelObjectiveTxts;
    engine::Ref<engine::Text> LevelObejctiveText;
    engine::Ref<engine::GameObject> LevelContainer;
    std::vector<std::string> LevelCompleteText;
    engine::Ref<engine::Text> LevelUpText;
    std::vector<std::string> LevelFailText_Grenad, LevelFailText_Mines, LevelFailText_Time,
        LevelFailTexts;
    engine::Ref<engine::Text> LevelFailText;
    int LevelNumber = 0;
    /// Cause of a loss.
    bool MineExploded = false, TimeOut = false, gernadeKill = false;
    bool IsRewardReady = false;
    engine::Ref<TypeWritter> _TypeWritter;
    /// Set once a win or a loss has been announced.
    bool LevelUpp = false, LevelFaill = false;

    void start() override;
    void onDestroy() override;

    /// The level is being driven: time runs, the driving HUD is up, the objective card is
    /// closed and no result has been announced. The keys act only then, as the HUD's
    /// buttons can be pressed only then.
    bool driving() const;

    void StartLevelObective();
    void ObjectstartBtnClikck();
    void PauseBtnClick();
    void ResumeBtnClick();
    void ReplayBtnClick();
    void HomeBtClick();
    void NextLevelButton();
    void LevelUpMethod();
    void LevelFailMethod();
    void UnlockNextLevelMethod();
    void LevelUPPanelActive();
    void LevelFailPanelActive();
    void ComplementTextLevelComplete();
    void LevelFailInstructionText();

  private:
    engine::Routine winRoutine();
    engine::Routine lossRoutine();
    void setTimeScale(float s);
    /// Entry `LevelNumber − 1` of `texts`, or "" when the list has none for this level.
    std::string ofLevel(const std::vector<std::string>& texts) const;
};

} // namespace game
