#include "frontend/game_engine.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"

namespace game {

void GAME_ENGINE::reflect(engine::TypeBuilder<GAME_ENGINE>& t) {
    t.op("shareText", &GAME_ENGINE::shareText);
}

void GAME_ENGINE::awake() {
    if (Ads && Ads.get() != this) {
        log().info("not destroy");
        world().destroy(gameObject());
        return;
    }
    Ads = this;
    world().dontDestroyOnLoad(gameObject());
}

void GAME_ENGINE::shareText(const std::string& text) { engine::servicesOf(world()).share(text); }

} // namespace game
