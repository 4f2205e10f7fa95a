// The difficulty track's objective notifications: the next instruction by level number
// and task state, the mission timer it starts or hides, the panel's fades; a text shown
// for a few seconds; the intro on the action camera.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
class Text;
} // namespace engine

namespace game {

class TrackCombat;

/// One row of the instruction table: the text and what becomes of the mission timer.
struct NotificationRow {
    enum class TimerAction { Start, Hide, Unchanged };
    std::string text;
    TimerAction timer = TimerAction::Unchanged;
    float seconds = 0; // for Start
};

/// The row for level number `level` with `enemiesLeft` and `tasksLeft`; none when the
/// combination leaves text and timer as they are.
std::optional<NotificationRow> notificationRow(int level, int enemiesLeft, int tasksLeft);

class GamePlayNotificationController : public engine::Behaviour {
    HR_TYPE(GamePlayNotificationController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<GamePlayNotificationController>& t);

    static inline engine::Ref<GamePlayNotificationController> _instace;

    engine::Ref<engine::Animator> AnimatorComponent;
    engine::Ref<engine::GameObject> notificationPanel;
    engine::Ref<engine::Text> _notificationText;
    /// Difficulty's margin on the timer's seconds (assets/data/track_combat.json).
    std::shared_ptr<TrackCombat> combat;

    void start() override;
    void onDestroy() override;

    void ShowGamePlayNotification();
    void ShowRunTimeNotification();
    void HideGamePlayNotification();
    void FadIn();
    void FadOut();
};

class RuntimeNotification : public engine::Behaviour {
    HR_TYPE(RuntimeNotification, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<RuntimeNotification>& t);
    static inline engine::Ref<RuntimeNotification> share;
    static constexpr float kShownSeconds = 5;

    void start() override;
    void onDestroy() override;
    void ShowRunTimeNotification(std::string Notification);
    void HideRunTimeNotification();

  private:
    engine::Routine showFor(std::string text);
};

/// The level's intro: 8 s on the action camera with the driving controls hidden.
class START_ACTION : public engine::Behaviour {
    HR_TYPE(START_ACTION, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<START_ACTION>& t);
    static constexpr float kIntroSeconds = 8;

    engine::Ref<engine::GameObject> drvCanvas, actionCamera, mainCamera;

    void start() override;
    void startAction();
    void endAction();
};

} // namespace game
