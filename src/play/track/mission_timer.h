// The difficulty track's mission timer (minutes:seconds): started by the objective
// notifications, it fails the level through the HUD when it runs out with tasks left.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class Timer : public engine::Behaviour {
    HR_TYPE(Timer, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Timer>& t);

    static inline engine::Ref<Timer> _instance;
    static constexpr float kLabelSeconds = 0.2f;

    engine::Ref<engine::Text> _TimerLabel;
    float timeLeft = 0;
    /// True until a countdown is started.
    bool stop = true;
    float minutes = 0, seconds = 0;
    /// True once the run-out has happened; a countdown runs out at most once per scene.
    bool RunOnce = false;
    engine::Ref<engine::GameObject> TimerPanel;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void startTimer(float from);
    /// "m:ss" of the displayed parts.
    std::string label() const;

  private:
    void step();
    engine::Routine showLabel();
    engine::RoutineId labelRoutine_ = 0;
};

} // namespace game
