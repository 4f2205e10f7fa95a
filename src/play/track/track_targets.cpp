/*
 * Picks a single target by fixed precedence: an open pickup, then, once no counted enemies remain,
 * a living task enemy, then a helicopter.
 */
#include "play/track/track_targets.h"

#include "platform/core/world.h"
#include "play/track/enemy.h"
#include "play/track/enemy_counter.h"
#include "play/track/helicopter.h"
#include "play/track/mine.h"

namespace game {

engine::GameObject* nextTaskObject(engine::World& world) {
    EnemyCounter* counter = EnemyCounter::_instance.get();
    // Without a counter both count checks are skipped and the search still runs.
    if (counter && counter->TaskLeft <= 0) return nullptr;
    for (TaskPickup* p : world.findObjectsOfType<TaskPickup>())
        if (p->available()) return p->gameObject();
    // Pickups are tried before this check because some are open while enemies remain.
    if (counter && counter->EnemiesLeft > 0) return nullptr;
    for (Enemy* e : world.findObjectsOfType<Enemy>())
        if (e->countsAsTask && e->alive()) return e->gameObject();
    for (Helicopter* h : world.findObjectsOfType<Helicopter>())
        if (!h->playonce && h->isActiveAndEnabled()) return h->gameObject();
    return nullptr;
}

} // namespace game
