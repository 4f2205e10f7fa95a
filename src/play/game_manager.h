// Runs one level of the level track: shows its objective, holds the result panels, pays
// a win (cash, unlocked level, win count), asks for ads at fixed moments and owns the
// game's time scale and the countdown's pause flag.
#pragma once

#include <memory>

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "play/game_korvan.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
} // namespace engine

namespace game {

class PlayerPositionManager;
class TimeManager;

class GameManager : public engine::Behaviour {
    HR_TYPE(GameManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<GameManager>& t);

    static inline engine::Ref<GameManager> instance;
    /// Wins counted so far (a copy of "INCREASE_LEVEL" loaded at scene start).
    static inline int& INCREASE_LEVEL = runState.gameWins;

    std::shared_ptr<gameKorvan> mgameKorvan;
    engine::Ref<engine::AudioSource> mAudioSource;
    std::shared_ptr<engine::AudioClip> bgMusic;
    std::shared_ptr<engine::AudioClip> levelCompleteSound;
    engine::Ref<TimeManager> mTimeManager;
    engine::Ref<PlayerPositionManager> mPlayerPosManager;
    engine::Ref<engine::GameObject> restartLoading;
    engine::Ref<engine::GameObject> levelSelectionLoading;
    engine::Ref<engine::Text> cashEarn;
    engine::Ref<engine::GameObject> pauseMenu, levelFailedMenu, levelCompleteMenu, timesUp,
        objectiveMenu;
    engine::Ref<engine::GameObject> backLoading;
    engine::Ref<engine::Text> objText;
    engine::Ref<engine::GameObject> nextBtn;
    engine::Ref<engine::GameObject> congo;
    int howManyLevels = 15;
    engine::Ref<engine::GameObject> ActivePlayers;
    engine::Ref<engine::GameObject> NOS_BTN, NOS_IMG;
    engine::Ref<engine::GameObject> watchvideo_panel;
    /// The cash balance after the last payment.
    int b = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void showObjectives();
    void readForGame();
    void hideObjective();
    void pauseGame();
    void resumeGame();
    void restartGame();
    void nextLevel();
    void backToMain();
    void timesUpNow();
    void levelFailed();
    void levelComplete();
    void playLevelCompleteSounds();
    void objectiveSetter(int number);
    void cashEarned(int number);
    void unlockLevels(int number);
    void EnableSounds();
    void NOS_DOWN();
    void NOS_UP();

  private:
    void setTimeScale(float s);
    static void show(const engine::Ref<engine::GameObject>& o, bool on);
    /// Hides the rescue offer and stops its countdown (the level has ended).
    void closeRescueOffer();
    bool won_ = false;
};

} // namespace game
