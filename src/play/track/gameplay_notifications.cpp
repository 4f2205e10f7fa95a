/*
 * Picks and shows the instruction that fits the level and its remaining enemies and tasks, and
 * sets the mission timer to match. ShowGamePlayNotification reads the saved level number and the
 * live EnemyCounter, looks the combination up in a constant table, then writes the text, starts or
 * hides the timer and raises the panel. RuntimeNotification borrows the same panel and text for a
 * message that goes away after a wait. START_ACTION stands apart from both and switches between
 * the intro camera and the main one.
 */
#include "play/track/gameplay_notifications.h"

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/media/animator.h"
#include "platform/ui/text.h"
#include "play/track/enemy_counter.h"
#include "play/track/mission_timer.h"
#include "play/track/track_combat.h"

namespace game {

namespace {

using Action = NotificationRow::TimerAction;

// Rows are scanned from the top and the first match wins, so a level has either one row with
// tasksLeft 0 or one row per task count. A 0 row placed ahead of a level's other rows would hide
// them. The seconds are read only for Action::Start.
struct TableRow {
    int level;
    int tasksLeft; // 0: every call (levels 1 … 3), else the row needs E = 0 and this T
    const char* text;
    Action timer;
    float seconds;
};

// The texts are the game's own, spaces and spelling included.
constexpr TableRow kTable[] = {
    {1, 0, "Hi, Look in Radar & Find SMG_ GUN Before TimeOut !", Action::Start, 60},
    {2, 0, "Follow the Radar and  Secret Docs before time up", Action::Start, 60},
    {3, 0, "Follow the Raddar To Get Exact Location of Hastage!", Action::Start, 30},
    {4, 2, "FIND RPG ROCKET LAUNCHER TO DESTROY ENEMY TANK", Action::Hide, 0},
    {4, 1, "FIND ARMY TANK & DESTROY IT WITH ROCKET LAUNCHER WITHIN TIME", Action::Start, 60},
    {5, 2, "FOLLOW THE RADAR AND FIND REMOTE CONTROLE BOMB", Action::Hide, 0},
    {5, 1, "LOCAT ARMY TANK ON RADAR, PLANT BOMB ON IT & DESTROY IT WITHIN TIME", Action::Start,
     60},
    {6, 2, "LOCAT HOSTAGE & HELP HIM TO ESCAPE OUT", Action::Hide, 0},
    {6, 1, "Lead THIS HOSTAGE TO HELICOPTER Before Time Out", Action::Start, 60},
    {7, 2, "Find Secret Documnets in Radar", Action::Unchanged, 0},
    {7, 1, "Follow the Radar and escape on helicopter !", Action::Start, 60},
    {8, 2, "Hi, change Weapon To Remote Control Bomb & Plant it on Enemy Tank", Action::Unchanged,
     0},
    {8, 1, "Follow the Radar and escape on helicopter , Some Enemies are Still there becarefull !",
     Action::Start, 60},
    {9, 2, "Hi, Change Your Weapon To Rocket Launcher and Fire Amunation Room Showing In Radar !",
     Action::Unchanged, 0},
    {9, 1, "Hi, Good Job escape out on The Helicopter Before Time Out !", Action::Start, 60},
    {10, 2, "Follow the Radar and Explode Tank !", Action::Unchanged, 0},
    {10, 1, "Follow the Radar and escape on helicopter !", Action::Start, 60},
};

} // namespace

// Level 4 with no enemies and 2 tasks left gives the rocket launcher text and hides the timer;
// with 1 task left it gives the tank text and 60 seconds. The same level with 3 enemies left
// matches nothing. Level 2 matches its row whatever the two counts are.
std::optional<NotificationRow> notificationRow(int level, int enemiesLeft, int tasksLeft) {
    for (const TableRow& r : kTable) {
        if (r.level != level) continue;
        if (r.tasksLeft != 0 && (enemiesLeft != 0 || tasksLeft != r.tasksLeft)) continue;
        return NotificationRow{r.text, r.timer, r.seconds};
    }
    return std::nullopt;
}

// --- GamePlayNotificationController ---------------------------------------------------

void GamePlayNotificationController::reflect(
    engine::TypeBuilder<GamePlayNotificationController>& t) {
    t.field("AnimatorComponent", &GamePlayNotificationController::AnimatorComponent)
        .field("notificationPanel", &GamePlayNotificationController::notificationPanel)
        .field("_notificationText", &GamePlayNotificationController::_notificationText)
        .field("combat", &GamePlayNotificationController::combat);
    t.op("ShowGamePlayNotification", &GamePlayNotificationController::ShowGamePlayNotification)
        .op("ShowRunTimeNotification", &GamePlayNotificationController::ShowRunTimeNotification)
        .op("HideGamePlayNotification", &GamePlayNotificationController::HideGamePlayNotification)
        .op("FadIn", &GamePlayNotificationController::FadIn)
        .op("FadOut", &GamePlayNotificationController::FadOut);
}

void GamePlayNotificationController::start() {
    _instace = this;
    // The animator sits on the notification text.
    if (!AnimatorComponent && _notificationText)
        AnimatorComponent = _notificationText->gameObject()->getComponent<engine::Animator>();
}

void GamePlayNotificationController::onDestroy() {
    // Clears the shared reference only while it still points here, so a controller that registered
    // later stays reachable.
    if (_instace.get() == this) _instace.reset();
}

// When no row matches, text and timer stay as they are but the panel is still faded in, so the
// last text written is shown again.
void GamePlayNotificationController::ShowGamePlayNotification() {
    const int level = stored::getInt(world(), keys::LevelNumber);
    EnemyCounter* counter = EnemyCounter::_instance.get();
    // No row asks for a count of -1, so without a counter only levels 1 to 3, whose rows ignore
    // the counts, get a text.
    const int e = counter ? counter->EnemiesLeft : -1;
    const int t = counter ? counter->TaskLeft : -1;
    if (auto row = notificationRow(level, e, t)) {
        if (_notificationText) _notificationText->text = row->text;
        Timer* timer = Timer::_instance.get();
        if (timer && row->timer == NotificationRow::TimerAction::Start) {
            // Easier difficulties give the timer more room than the table's seconds.
            const int difficulty = stored::getInt(world(), keys::Difficulty);
            // Without combat data the margin is 1 and a 60 second row starts the timer at 60; a
            // margin of 1.5 would start it at 90.
            const float margin =
                combat ? TrackCombat::at(combat->timerMargin, difficulty, 1.0f) : 1.0f;
            timer->startTimer(row->seconds * margin);
            if (timer->TimerPanel) timer->TimerPanel->setActive(true);
        } else if (timer && row->timer == NotificationRow::TimerAction::Hide) {
            if (timer->TimerPanel) timer->TimerPanel->setActive(false);
        }
    }
    FadIn();
    if (notificationPanel) notificationPanel->setActive(true);
}

// Raises the panel without touching text or timer; the caller supplies the text, as showFor does.
void GamePlayNotificationController::ShowRunTimeNotification() {
    FadIn();
    if (notificationPanel) notificationPanel->setActive(true);
}

void GamePlayNotificationController::HideGamePlayNotification() {
    FadOut();
    if (notificationPanel) notificationPanel->setActive(false);
}

// FadIn and FadOut each write both fade flags, so the two are opposite whenever either method has
// finished. Play is set here and FadOut leaves it set.
void GamePlayNotificationController::FadIn() {
    if (!AnimatorComponent) return;
    AnimatorComponent->setBool("Play", true);
    AnimatorComponent->setBool("FadeIN", true);
    AnimatorComponent->setBool("Fadeout", false);
}

void GamePlayNotificationController::FadOut() {
    if (!AnimatorComponent) return;
    AnimatorComponent->setBool("FadeIN", false);
    AnimatorComponent->setBool("Fadeout", true);
}

// --- RuntimeNotification --------------------------------------------------------------

void RuntimeNotification::reflect(engine::TypeBuilder<RuntimeNotification>& t) {
    t.op("ShowRunTimeNotification", &RuntimeNotification::ShowRunTimeNotification)
        .op("HideRunTimeNotification", &RuntimeNotification::HideRunTimeNotification);
}

void RuntimeNotification::start() {
    share = this;
}

void RuntimeNotification::onDestroy() {
    if (share.get() == this) share.reset();
}

void RuntimeNotification::ShowRunTimeNotification(std::string Notification) {
    startRoutine(showFor(std::move(Notification)));
}

void RuntimeNotification::HideRunTimeNotification() {
    if (auto* n = GamePlayNotificationController::_instace.get()) n->HideGamePlayNotification();
}

// The text is a by-value parameter, so the coroutine frame holds its own string and does not
// depend on the caller's.
engine::Routine RuntimeNotification::showFor(std::string text) {
    if (auto* n = GamePlayNotificationController::_instace.get()) {
        n->ShowRunTimeNotification();
        if (n->_notificationText) n->_notificationText->text = text;
    }
    co_await engine::waitSeconds(kShownSeconds);
    // Looked up afresh because the controller may have been destroyed or replaced during the wait.
    if (auto* n = GamePlayNotificationController::_instace.get()) n->HideGamePlayNotification();
}

// --- START_ACTION ---------------------------------------------------------------------

void START_ACTION::reflect(engine::TypeBuilder<START_ACTION>& t) {
    t.field("drvCanvas", &START_ACTION::drvCanvas)
        .field("actionCamera", &START_ACTION::actionCamera)
        .field("mainCamera", &START_ACTION::mainCamera);
    t.op("startAction", &START_ACTION::startAction).op("endAction", &START_ACTION::endAction);
}

void START_ACTION::start() {
    startAction();
}

void START_ACTION::startAction() {
    if (drvCanvas) drvCanvas->setActive(false);
    if (actionCamera) actionCamera->setActive(true);
    if (mainCamera) mainCamera->setActive(false);
    // The string is the name under which reflect registers endAction, so the two have to be
    // renamed together.
    invoke("endAction", kIntroSeconds);
}

// Sets fixed states instead of toggling, so a second call, by hand or from the pending invoke,
// changes nothing.
void START_ACTION::endAction() {
    if (drvCanvas) drvCanvas->setActive(true);
    if (actionCamera) actionCamera->setActive(false);
    if (mainCamera) mainCamera->setActive(true);
}

} // namespace game
