/*
 * Reads the stored win count and moves one pager to that page.
 */
#include "frontend/level_pager_startup.h"

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/core/game_object.h"

namespace game {

void LevelPagerStartup::reflect(engine::TypeBuilder<LevelPagerStartup>& t) {
    t.field("pager", &LevelPagerStartup::pager);
}

void LevelPagerStartup::start() {
    INCREASE_LEVEL = stored::getInt(world(), keys::INCREASE_LEVEL);
    // The shared count is already updated by now, even if no pager is found and the method returns
    // early.
    engine::LevelPager* p = pager ? pager.get() : gameObject()->getComponent<engine::LevelPager>();
    if (!p) return;
    p->startingScreen = INCREASE_LEVEL;
    p->setCurrentPage(INCREASE_LEVEL, true);
    p->layoutPages();
}

} // namespace game
