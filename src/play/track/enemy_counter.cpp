/*
 * Counts down the enemies and tasks of the current level and decides what follows when a count
 * runs out. EnemyDec and TaskDec lower the counts; depending on TaskTotal they show the level's
 * task object, refresh the instruction or report the win to GamePlayUIController. The notification
 * controller reads the counts back through _instance, so they have to be lowered before it is
 * asked to show anything.
 */
#include "play/track/enemy_counter.h"

#include <string>

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/ui/text.h"
#include "play/track/gameplay_notifications.h"
#include "play/track/gameplay_ui_controller.h"
#include "shop/store_controller.h"

namespace game {

void EnemyCounter::reflect(engine::TypeBuilder<EnemyCounter>& t) {
    t.field("TotalEnemies", &EnemyCounter::TotalEnemies)
        .field("TotalEnemiesText", &EnemyCounter::TotalEnemiesText)
        .field("EnemiesLeft", &EnemyCounter::EnemiesLeft)
        .field("TaskTotal", &EnemyCounter::TaskTotal)
        .field("TaskLeft", &EnemyCounter::TaskLeft)
        .field("Tasks", &EnemyCounter::Tasks);
    t.op("EnemyDec", &EnemyCounter::EnemyDec).op("TaskDec", &EnemyCounter::TaskDec);
}

void EnemyCounter::awake() {
    _instance = this;
}

void EnemyCounter::start() {
    _instance = this;
    EnemiesLeft = TotalEnemies;
    TaskLeft = TaskTotal;
}

void EnemyCounter::onDestroy() {
    // Another counter may already have taken the shared reference, so only the current holder
    // clears it.
    if (_instance.get() == this) _instance.reset();
}

void EnemyCounter::update() {
    if (TotalEnemiesText) TotalEnemiesText->text = countText();
}

std::string EnemyCounter::countText() const {
    return std::to_string(EnemiesLeft) + " / " + std::to_string(TotalEnemies);
}

int EnemyCounter::levelNumber() const {
    return stored::getInt(world(), keys::LevelNumber);
}

// Level 4 uses Tasks[3]. With no such entry neither the object nor the notification is shown.
void EnemyCounter::showTaskObject() {
    const int i = levelNumber() - 1;
    if (i < 0 || i >= static_cast<int>(Tasks.size())) return;
    if (engine::GameObject* task = Tasks[i].get()) {
        task->setActive(true);
        updateNotification();
    }
}

void EnemyCounter::updateNotification() {
    if (auto* n = GamePlayNotificationController::_instace.get()) n->ShowGamePlayNotification();
}

void EnemyCounter::EnemyDec() {
    if (StoreController* store = StoreController::of(world())) store->PurchasCoins(kCoinsPerEnemy);
    if (EnemiesLeft > 0) {
        --EnemiesLeft;
        if (EnemiesLeft > 0) return;
    }
    // Reached with no enemies left. With two tasks only the instruction changes here; the task
    // object waits for the first TaskDec.
    switch (TaskTotal) {
    case 0:
        if (auto* hud = GamePlayUIController::share.get()) hud->LevelUpMethod();
        break;
    case 1:
        showTaskObject();
        break;
    case 2:
        updateNotification();
        break;
    default:
        break;
    }
}

void EnemyCounter::TaskDec() {
    if (TaskLeft <= 0) return;
    // With TaskTotal 2 the first call leaves 1, which selects the next instruction, and the second
    // leaves 0 and wins.
    --TaskLeft;
    if (TaskTotal != 0) {
        updateNotification();
        showTaskObject();
    }
    if (TaskLeft == 0)
        if (auto* hud = GamePlayUIController::share.get()) hud->LevelUpMethod();
}

} // namespace game
