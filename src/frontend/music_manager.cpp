/*
 * One object holds `instance`: start() claims it or destroys the newcomer, and update() acts for
 * the holder alone, by the active build index.
 */
#include "frontend/music_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"

namespace game {

namespace {
constexpr int kLastMenuBuildIndex = 3;
} // namespace

void MusicManager::start() {
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
}

void MusicManager::update() {
    if (instance.get() != this) return; // a newcomer on its way out
    // Index 3 still keeps the object; 4 is the first that destroys it.
    if (scenes().activeBuildIndex() > kLastMenuBuildIndex)
        world().destroy(gameObject());
    else if (!gameObject()->isPersistent())
        world().dontDestroyOnLoad(gameObject());
}

} // namespace game
