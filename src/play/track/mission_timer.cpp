/*
 * Counts a level's time down frame by frame and shows it as a clock. startTimer opens the
 * countdown and launches the label coroutine; update then drives step, which splits timeLeft into
 * minutes and seconds, while the coroutine copies label() into the text at its own slower pace.
 * Setting stop ends both. At run-out, step checks EnemyCounter for open tasks and reports a
 * failure to the HUD controller.
 */
#include "play/track/mission_timer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/game_time.h"
#include "platform/ui/text.h"
#include "play/track/enemy_counter.h"
#include "play/track/gameplay_ui_controller.h"

namespace game {

void Timer::reflect(engine::TypeBuilder<Timer>& t) {
    t.field("_TimerLabel", &Timer::_TimerLabel)
        .field("timeLeft", &Timer::timeLeft)
        .field("stop", &Timer::stop)
        .field("RunOnce", &Timer::RunOnce)
        .field("TimerPanel", &Timer::TimerPanel);
    t.op("startTimer", &Timer::startTimer);
}

void Timer::awake() {
    _instance = this;
}

void Timer::onDestroy() {
    // Only the current holder clears the shared reference, so a timer destroyed after another one
    // awoke does not remove its successor.
    if (_instance.get() == this) _instance.reset();
}

void Timer::update() {
    step();
}

void Timer::startTimer(float from) {
    // A length that is no number (a broken scene or call) would show and count nothing.
    if (!std::isfinite(from)) return;
    timeLeft = from;
    stop = false;
    step();
    // One label routine at a time: a restarted countdown keeps the same pace of labels.
    if (labelRoutine_) stopRoutine(labelRoutine_);
    labelRoutine_ = startRoutine(showLabel());
}

void Timer::step() {
    if (stop) return;
    timeLeft -= time().deltaTime();
    minutes = std::floor(timeLeft / 60);
    // 125.5 s left gives 2 minutes and 5.5 seconds. The cap keeps 59.7 from being rounded up to 60
    // in label().
    seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    // The floor turns negative only below zero, so exactly 0 s left still counts as running.
    if (minutes >= 0) return;
    minutes = 0;
    seconds = 0;
    if (RunOnce) return;
    RunOnce = true;
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (!counter || counter->TaskLeft == 0) return;
    if (GamePlayUIController* hud = GamePlayUIController::share.get()) {
        hud->TimeOut = true;
        hud->LevelFailMethod();
    }
}

std::string Timer::label() const {
    const long s = std::lround(std::clamp(seconds, 0.0f, 59.0f));
    return std::to_string(static_cast<long>(std::clamp(minutes, 0.0f, 1e6f))) + ":" + (s < 10 ? "0" : "") +
           std::to_string(s);
}

engine::Routine Timer::showLabel() {
    while (!stop) {
        co_await engine::waitSeconds(kLabelSeconds);
        if (engine::Text* l = _TimerLabel.get()) l->text = label();
    }
}

} // namespace game
