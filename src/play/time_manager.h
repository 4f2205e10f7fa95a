// The level countdown: the level's time limit from the level data, counted down on game
// time while not paused, shown as hh:mm:ss, ticking when little time is left, and
// handing the end to the gameplay controller.
#pragma once

#include <string>

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "play/game_korvan.h"

namespace engine {
class AudioSource;
class Text;
} // namespace engine

namespace game {

class GameManager;

class TimeManager : public engine::Behaviour {
    HR_TYPE(TimeManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TimeManager>& t);

    /// The countdown stands still while true; it keeps its value across scene loads and is
    /// true at the first use in a run.
    static inline bool& isTimerPaused = runState.isTimerPaused;
    /// The limit a level gets when the level data has none for it, and maxTime's first value.
    static constexpr float kFallbackLimitSeconds = RunState::kFallbackLimitSeconds;
    /// Seconds left of the level being played.
    static inline float& maxTime = runState.maxTime;

    std::shared_ptr<gameKorvan> mgameKorvan;
    engine::Ref<GameManager> mGameManager;
    engine::Ref<engine::Text> timeText;
    /// True once the tick has been started in this scene.
    bool timeDown = false;
    engine::Ref<engine::AudioSource> tickSound;
    /// Seconds left below which the tick starts.
    float tickSoundStartAt = 10;
    std::string str;

    void start() override;
    void update() override;

    /// Whole hours, minutes and seconds of `time` as "00:01:35".
    std::string timeFormater(float time);
    void timeDownSound();
    /// 3 stars with more than half the level's time left, 2 with more than 20 s, else 1.
    int givingStars();
    void updatePlayerCash(int cashEarnd);
    void setPlayerCash() {}
};

} // namespace game
