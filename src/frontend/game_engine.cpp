/*
 * Keeps the first instance alive across scene loads; a later one destroys its own game object on
 * waking.
 */
#include "frontend/game_engine.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace game {

void GAME_ENGINE::reflect(engine::TypeBuilder<GAME_ENGINE>&) {}

void GAME_ENGINE::awake() {
    if (Ads && Ads.get() != this) {
        log().info("not destroy");
        world().destroy(gameObject());
        return;
    }
    Ads = this;
    world().dontDestroyOnLoad(gameObject());
}

} // namespace game
