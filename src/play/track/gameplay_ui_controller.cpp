/*
 * Runs the level's screens from the objective card to the result panel and saves progress when the
 * player moves on. start() opens the objective, ObjectstartBtnClikck closes it and shows the
 * level, and LevelUpMethod or LevelFailMethod later starts a routine that waits, opens its panel,
 * types a message and stops time. One type writer serves the objective and both results, so its
 * target label and its TypingCompleted flag are shared state that each step has to set up for the
 * next. LevelUpp and LevelFaill decide which result is announced.
 */
#include "play/track/gameplay_ui_controller.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/media/mixer.h"
#include "platform/ui/text.h"
#include "play/track/player_position_holdar.h"
#include "play/track/type_writter.h"

namespace game {

void GamePlayUIController::reflect(engine::TypeBuilder<GamePlayUIController>& t) {
    using C = GamePlayUIController;
    t.field("_GameManagerScript", &C::_GameManagerScript)
        .field("LoadingPanelBack", &C::LoadingPanelBack)
        .field("LoadingPanelCurrent", &C::LoadingPanelCurrent)
        .field("PausePanel", &C::PausePanel)
        .field("GamePlayPanel", &C::GamePlayPanel)
        .field("levelUpPanel", &C::levelUpPanel)
        .field("levelFailedPanel", &C::levelFailedPanel)
        .field("LevelUpButtons", &C::LevelUpButtons)
        .field("LevelObjectPanel", &C::LevelObjectPanel)
        .field("LevelObjectiveTxts", &C::LevelObjectiveTxts)
        .field("LevelObejctiveText", &C::LevelObejctiveText)
        .field("LevelContainer", &C::LevelContainer)
        .field("LevelCompleteText", &C::LevelCompleteText)
        .field("LevelUpText", &C::LevelUpText)
        .field("LevelFailText_Grenad", &C::LevelFailText_Grenad)
        .field("LevelFailText_Mines", &C::LevelFailText_Mines)
        .field("LevelFailText_Time", &C::LevelFailText_Time)
        .field("LevelFailTexts", &C::LevelFailTexts)
        .field("LevelFailText", &C::LevelFailText)
        .field("LevelNumber", &C::LevelNumber)
        .field("MineExploded", &C::MineExploded)
        .field("TimeOut", &C::TimeOut)
        .field("gernadeKill", &C::gernadeKill)
        .field("IsRewardReady", &C::IsRewardReady)
        .field("_TypeWritter", &C::_TypeWritter)
        .field("LevelUpp", &C::LevelUpp)
        .field("LevelFaill", &C::LevelFaill);
    t.op("StartLevelObective", &C::StartLevelObective)
        .op("ObjectstartBtnClikck", &C::ObjectstartBtnClikck)
        .op("PauseBtnClick", &C::PauseBtnClick)
        .op("ResumeBtnClick", &C::ResumeBtnClick)
        .op("ReplayBtnClick", &C::ReplayBtnClick)
        .op("HomeBtClick", &C::HomeBtClick)
        .op("NextLevelButton", &C::NextLevelButton)
        .op("LevelUpMethod", &C::LevelUpMethod)
        .op("LevelFailMethod", &C::LevelFailMethod)
        .op("UnlockNextLevelMethod", &C::UnlockNextLevelMethod)
        .op("LevelUPPanelActive", &C::LevelUPPanelActive)
        .op("LevelFailPanelActive", &C::LevelFailPanelActive)
        .op("ComplementTextLevelComplete", &C::ComplementTextLevelComplete)
        .op("LevelFailInstructionText", &C::LevelFailInstructionText);
}

void GamePlayUIController::setTimeScale(float s) {
    time().setTimeScale(s);
}

// The level number and the type writer have to be in place before StartLevelObective, which picks
// its text by the one and types it with the other. The two world searches replace whatever the
// scene put in those fields.
void GamePlayUIController::start() {
    share = this;
    // Pause and both result routines set the scale to 0, so a scene entered after them may begin
    // with time stopped.
    if (time().timeScale() != 1) setTimeScale(1);
    LevelNumber = stored::getInt(world(), keys::LevelNumber);
    _GameManagerScript = world().findObjectOfType<playerPositionHoldar>();
    _TypeWritter = world().findObjectOfType<TypeWritter>();
    StartLevelObective();
}

bool GamePlayUIController::driving() const {
    const auto up = [](const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    };
    return time().timeScale() > 0 && up(GamePlayPanel) && !up(LevelObjectPanel) && !LevelUpp &&
           !LevelFaill;
}

void GamePlayUIController::onDestroy() {
    if (share.get() == this) share.reset();
}

// Level 1 reads entry 0. With ten texts, level 0 or level 11 logs a warning and yields an empty
// string instead of reading outside the list.
std::string GamePlayUIController::ofLevel(const std::vector<std::string>& texts) const {
    const int i = LevelNumber - 1;
    if (i < 0 || i >= static_cast<int>(texts.size())) {
        log().warning("GamePlayUIController on '" + gameObject()->path() +
                      "': no text for level number " + std::to_string(LevelNumber));
        return {};
    }
    return texts[i];
}

void GamePlayUIController::StartLevelObective() {
    show(LevelObjectPanel, true);
    if (!_TypeWritter) return;
    // The label is chosen before typing starts, since the type writer may still point at another
    // one.
    _TypeWritter->_TextLabel = LevelObejctiveText;
    _TypeWritter->AutoTypeMethod(ofLevel(LevelObjectiveTxts));
}

void GamePlayUIController::ObjectstartBtnClikck() {
    // The result routines poll this same flag, so a true left over from the objective could end
    // their wait before the result message is typed.
    if (_TypeWritter) _TypeWritter->TypingCompleted = false;
    show(LevelObjectPanel, false);
    auto& mixer = engine::mixerOf(world());
    // Only a fully muted listener is raised; any other volume is kept.
    if (mixer.listenerVolume() == 0) mixer.setListenerVolume(1);
    show(LevelContainer, true);
    if (time().timeScale() != 1) setTimeScale(1);
}

// Stopped time and the hidden panel each make driving() false on their own.
void GamePlayUIController::PauseBtnClick() {
    setTimeScale(0);
    show(PausePanel, true);
    show(GamePlayPanel, false);
}

void GamePlayUIController::ResumeBtnClick() {
    setTimeScale(1);
    show(GamePlayPanel, true);
    show(PausePanel, false);
}

// Only switches panels. The time scale stays as pause or the result left it until start() puts it
// back to 1.
void GamePlayUIController::ReplayBtnClick() {
    show(LoadingPanelCurrent, true);
    show(GamePlayPanel, true);
    show(PausePanel, false);
    show(levelFailedPanel, false);
    show(levelUpPanel, false);
}

void GamePlayUIController::HomeBtClick() {
    show(LoadingPanelBack, true);
    show(PausePanel, false);
    show(levelFailedPanel, false);
    show(levelUpPanel, false);
}

void GamePlayUIController::NextLevelButton() {
    show(LoadingPanelBack, true);
    stored::setInt(world(), keys::ShowLevels, 1);
    UnlockNextLevelMethod();
}

void GamePlayUIController::LevelUpMethod() {
    // Read before the win flag is set. After a loss the win is still recorded in LevelUpp, but
    // neither the label nor the panel changes, so the loss message keeps its target.
    const bool lossAnnounced = LevelFaill;
    LevelUpp = true;
    if (lossAnnounced) return;
    if (_TypeWritter) _TypeWritter->_TextLabel = LevelUpText;
    startRoutine(winRoutine());
}

void GamePlayUIController::LevelFailMethod() {
    // Mirrors LevelUpMethod: after an announced win only the flag changes.
    const bool winAnnounced = LevelUpp;
    LevelFaill = true;
    if (winAnnounced) return;
    log().info("Level Fail is called");
    if (_TypeWritter) _TypeWritter->_TextLabel = LevelFailText;
    startRoutine(lossRoutine());
}

void GamePlayUIController::LevelUPPanelActive() {
    show(levelUpPanel, true);
    show(GamePlayPanel, false);
}

void GamePlayUIController::LevelFailPanelActive() {
    show(levelFailedPanel, true);
    show(GamePlayPanel, false);
}

void GamePlayUIController::ComplementTextLevelComplete() {
    if (_TypeWritter) _TypeWritter->AutoTypeMethod(ofLevel(LevelCompleteText));
}

// When several causes are set, a mine outranks a grenade and a grenade outranks the timeout. With
// no cause set the general texts are used.
void GamePlayUIController::LevelFailInstructionText() {
    const std::vector<std::string>* list = &LevelFailTexts;
    if (MineExploded)
        list = &LevelFailText_Mines;
    else if (gernadeKill)
        list = &LevelFailText_Grenad;
    else if (TimeOut)
        list = &LevelFailText_Time;
    else
        log().info("Code in else text");
    // A cause whose list the scene left empty falls back to the general texts, so the
    // panel still says something.
    if (list->empty()) list = &LevelFailTexts;
    if (list->empty() || !_TypeWritter) return;
    // The pick is used as an index, so the upper bound is taken as exclusive: three texts give 0,
    // 1 or 2.
    const int pick = random().range(0, static_cast<int>(list->size()));
    _TypeWritter->AutoTypeMethod((*list)[pick]);
}

engine::Routine GamePlayUIController::winRoutine() {
    co_await engine::waitSeconds(kWinDelaySeconds);
    LevelUPPanelActive();
    ComplementTextLevelComplete();
    TypeWritter* typer = _TypeWritter.get();
    // The reference is read again after every frame because the type writer can go away while the
    // routine is suspended. The loop ends only with a non-null typer, which the reset at the end
    // of the routine relies on.
    while (!typer || !typer->TypingCompleted) {
        co_await engine::nextFrame();
        typer = _TypeWritter.get();
    }
    log().info("Ok Ok");
    for (const auto& b : LevelUpButtons) {
        show(b, true);
        setTimeScale(0);
    }
    // Cleared so that the finished win message does not count as completion for a later wait.
    typer->TypingCompleted = false;
}

engine::Routine GamePlayUIController::lossRoutine() {
    co_await engine::waitSeconds(kLossDelaySeconds);
    LevelFailPanelActive();
    LevelFailInstructionText();
    TypeWritter* typer = _TypeWritter.get();
    while (!typer || !typer->TypingCompleted) {
        co_await engine::nextFrame();
        typer = _TypeWritter.get();
    }
    // Time stops only once the message has been typed in full.
    setTimeScale(0);
}

// Works with two numbers: n is the level read when the scene started, while the saved level number
// is advanced in storage. For any difficulty other than 0, 1 or 2 only the saved number moves.
void GamePlayUIController::UnlockNextLevelMethod() {
    engine::World& w = world();
    const int n = LevelNumber;
    stored::setInt(w, keys::LevelNumber, stored::getInt(w, keys::LevelNumber) + 1);
    // Easy and medium open one more level per new level won and move the player on to the
    // next difficulty once all ten are open; hard only counts.
    auto openOneMore = [&](const char* key, int promoteFrom) {
        const int open = stored::getInt(w, key);
        // Replaying level 3 with 5 open changes nothing; winning level 5 with 5 open stores 6.
        if (open > n) return;
        stored::setInt(w, key, open + 1);
        if (promoteFrom < 0 || open + 1 < 10) return;
        if (stored::getInt(w, keys::Difficulty) == promoteFrom)
            stored::setInt(w, keys::Difficulty, promoteFrom + 1);
        // Has to come after the increment at the top, which it overrides. On easy, winning level 9
        // with 9 open stores 10, moves difficulty 0 to 1 and restarts at level 1.
        stored::setInt(w, keys::LevelNumber, 1);
    };
    switch (stored::getInt(w, keys::Difficulty)) {
    case 0:
        openOneMore(keys::EasyLevelUnlock, 0);
        break;
    case 1:
        openOneMore(keys::MediamLevelUnlock, 1);
        break;
    case 2:
        openOneMore(keys::HardLevelUnlock, -1);
        break;
    default:
        break;
    }
}

} // namespace game
