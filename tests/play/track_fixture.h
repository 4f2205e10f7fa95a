// A small difficulty-track level for tests: the HUD controller with its panels and texts,
// the typer, the task counter, the mission timer, the notifications and the shop's
// counters. Tests add their own objects (a range, trucks, enemies).
#pragma once

#include <string>

#include "common/saved_progress.h"
#include "game_fixture.h"
#include "platform/ui/text.h"
#include "play/track/enemy_counter.h"
#include "play/track/gameplay_ui_controller.h"
#include "play/track/mission_timer.h"
#include "play/track/type_writter.h"

namespace testing_support {

// `extra` is spliced in directly after the last object, so a non-empty value has to begin with a
// comma; an empty one still leaves valid JSON. The result panels and buttons are authored
// inactive, so a test that finds "Won" or "Lost" active knows that the level's code opened it. The
// grenade and mine failure lists hold one text each, which makes the shown message predictable,
// while the time list holds three.
inline std::string trackScene(const std::string& extra = "") {
    return std::string(R"({"objects": [
  {"id": "ctl", "name": "Controller", "components": [
    {"type": "GamePlayUIController", "id": "ui", "fields": {
      "PausePanel": {"ref": "pause"}, "GamePlayPanel": {"ref": "hud"}, "levelUpPanel": {"ref": "won"},
      "levelFailedPanel": {"ref": "lost"}, "LevelUpButtons": [{"ref": "next"}, {"ref": "home"}],
      "LevelObjectPanel": {"ref": "objective"}, "LevelObjectiveTxts": ["Go", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"],
      "LevelObejctiveText": {"ref": "objectiveText"}, "LevelContainer": {"ref": "container"},
      "LevelCompleteText": ["Won1", "Won2", "Won3", "Won4", "Won5", "Won6", "Won7", "Won8", "Won9", "Won10"],
      "LevelUpText": {"ref": "wonText"}, "LevelFailText": {"ref": "lostText"},
      "LevelFailText_Grenad": ["G"], "LevelFailText_Mines": ["M"], "LevelFailText_Time": ["T1", "T2", "T3"],
      "LevelFailTexts": ["X"], "LoadingPanelBack": {"ref": "back"}, "LoadingPanelCurrent": {"ref": "again"}}},
    {"type": "TypeWritter", "id": "typer", "fields": {"OkButon": {"ref": "ok"}}},
    {"type": "EnemyCounter", "id": "counter", "fields": {"TotalEnemiesText": {"ref": "count"},
      "Tasks": [{"ref": "task1"}, null, null, {"ref": "task4"}]}},
    {"type": "Timer", "id": "timer", "fields": {"_TimerLabel": {"ref": "timerText"}, "TimerPanel": {"ref": "timerPanel"}}},
    {"type": "GamePlayNotificationController", "id": "notes", "fields": {"notificationPanel": {"ref": "notePanel"},
      "_notificationText": {"ref": "noteText"}, "combat": "data/track_combat.json"}},
    {"type": "RuntimeNotification"}, {"type": "StoreController"}]},
  {"id": "pause", "name": "Pause", "active": false},
  {"id": "hud", "name": "Hud"},
  {"id": "won", "name": "Won", "active": false},
  {"id": "lost", "name": "Lost", "active": false},
  {"id": "next", "name": "Next", "active": false},
  {"id": "home", "name": "Home", "active": false},
  {"id": "objective", "name": "Objective", "active": false},
  {"id": "ok", "name": "Ok", "active": false},
  {"id": "back", "name": "Back", "active": false},
  {"id": "again", "name": "Again", "active": false},
  {"id": "container", "name": "Container", "active": false},
  {"id": "task1", "name": "Task1", "active": false},
  {"id": "task4", "name": "Task4", "active": false},
  {"id": "timerPanel", "name": "TimerPanel", "active": false},
  {"id": "notePanel", "name": "NotePanel", "active": false},
  {"id": "objectiveText", "name": "ObjectiveText", "components": [{"type": "Text"}]},
  {"id": "wonText", "name": "WonText", "components": [{"type": "Text"}]},
  {"id": "lostText", "name": "LostText", "components": [{"type": "Text"}]},
  {"id": "count", "name": "Count", "components": [{"type": "Text"}]},
  {"id": "timerText", "name": "TimerText", "components": [{"type": "Text"}]},
  {"id": "noteText", "name": "NoteText", "components": [{"type": "Text"},
     {"type": "Animator", "fields": {"parameters": [{"name": "Play"}, {"name": "FadeIN"}, {"name": "Fadeout"}]}}]})") +
           extra + "]}";
}

// Call start() or play() before the accessors below: they dereference their pointers unchecked,
// and nothing here fills those before a level is loaded.
struct TrackWorld : GameWorld {
    /// Loads the level as a player starting level `level` would (its number stored first).
    void start(int level, const std::string& extra = "", float dt = kFrame) {
        prefs->setInt(game::keys::LevelNumber, level);
        const std::string error = load(trackScene(extra));
        // Throwing ends the whole test with the loader's message. A failed ASSERT would leave just
        // this helper, and the test would go on into a level that does not exist.
        if (!error.empty()) throw std::runtime_error(error);
        frames(1, dt);
    }
    /// Starts the level and presses the objective's start button once it is typed, as a
    /// player does (the typer's completion flag is cleared then).
    void play(int level, const std::string& extra = "") {
        start(level, extra);
        // The objective texts have at most five letters; at 40 ms a letter the typing is done
        // after about 0.2 s, so half a second covers each of them.
        seconds(0.5f);
        ui().ObjectstartBtnClikck();
    }
    // These three go through static members, not through `world`, so they are not tied to this
    // particular TrackWorld. A test that builds several worlds should use them on the one it
    // started last.
    game::GamePlayUIController& ui() { return *game::GamePlayUIController::share; }
    game::EnemyCounter& counter() { return *game::EnemyCounter::_instance; }
    game::Timer& timer() { return *game::Timer::_instance; }
    game::TypeWritter& typer() { return *world->findObjectOfType<game::TypeWritter>(); }
    // A missing object or a missing Text gives "<no text>", so a comparison fails with a readable
    // value and no null pointer is followed.
    std::string text(const std::string& path) {
        auto* t = at(path) ? at(path)->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Adding 0.5 rounds to the nearest whole frame. 0.035 / 0.005 may come out just under 7 in
    // floating point, and plain truncation would then run 6 frames.
    void seconds(float s, float dt = kFrame) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    float coins() { return prefs->getFloat(game::keys::TotalScore); }
};

} // namespace testing_support
