#include "app/page_bot.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/level_bot.h"
#include "platform/core/world.h"
#include "platform/headless/object_path.h"
#include "platform/media/quality.h"
#include "platform/prefs/prefs.h"
#include "platform/services/services.h"
#include "platform/ui/driving_controls.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace app {

namespace {

class PageBot : public engine::System {
  public:
    explicit PageBot(engine::World& world) : world_(world) {}
    bool armed = false;

    // Runs at the end of each frame, so its controls hold for the next one: the same
    // order as the script's bot, which drives before each frame.
    void frameEnd() override {
        if (!armed) {
            if (bot_) release();
            return;
        }
        if (!bot_) {
            // Waits for a level in play (the page may arm it from the menu).
            if (!levelOutcome().empty()) return;
            std::string error;
            bot_ = LevelBot::forLevel(world_, error);
            if (!bot_) return;
            world_.log().info("page bot: driving the level");
        }
        if (bot_->drive(world_)) {
            world_.log().info("page bot: the level ended: " + levelOutcome());
            release();
            armed = false;
        }
    }

  private:
    void release() {
        bot_->release(world_);
        bot_.reset();
    }
    engine::World& world_;
    std::unique_ptr<LevelBot> bot_;
};

PageBot* pageBot = nullptr;
engine::World* botWorld = nullptr;
std::string answer; // kept until the next question, for the page to read

} // namespace

void addPageBot(engine::World& world) {
    pageBot = &world.addSystem<PageBot>(world);
    botWorld = &world;
}

} // namespace app

/// 1 hands the wheel of the current (or next) level to the bot; 0 takes it back.
extern "C" EMSCRIPTEN_KEEPALIVE void haulroad_bot(int on) {
    if (app::pageBot) app::pageBot->armed = on != 0;
}

/// For the page's tests, which tap what a player sees: "x y w h" of the object at PATH
/// (the script's object paths) in drawn pixels, "hidden" when it is not active, or
/// "none: WHY" when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulroad_where(const char* path) {
    using namespace engine;
    app::answer.clear();
    if (!app::botWorld) return "none: no game";
    std::string error;
    GameObject* object = resolveObjectPath(*app::botWorld, path, error);
    if (!object) {
        app::answer = "none: " + error;
        return app::answer.c_str();
    }
    if (!object->activeInHierarchy()) return "hidden";
    ScreenRect rect;
    if (!screenRectOf(*object, uiSystem(*app::botWorld).screenSize(), rect))
        return "none: not on a canvas";
    app::answer = std::to_string(rect.x) + " " + std::to_string(rect.y) + " " +
                  std::to_string(rect.w) + " " + std::to_string(rect.h);
    return app::answer.c_str();
}

/// The scene in play and an integer pref, for the page's tests: "SCENE KEY=VALUE".
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulroad_state(const char* key) {
    using namespace engine;
    if (!app::botWorld) return "none";
    Prefs* prefs = app::botWorld->prefs();
    app::answer = app::botWorld->scenes().activeSceneName() + " " + key + "=" +
                  std::to_string(prefs ? prefs->getInt(key) : 0);
    return app::answer.c_str();
}

/// Draws at quality level INDEX (0 the best) from the next frame, as the settings menu
/// does, without storing it (a first start stops measuring): the page's tests measure each
/// level's frame time.
extern "C" EMSCRIPTEN_KEEPALIVE void haulroad_quality(int index) {
    if (app::botWorld) engine::qualityOf(*app::botWorld).setLevel(index);
}

/// What the page's tests watch between taps: "time SCALE notices COUNT tilt LEAN" (the
/// game clock's scale, the notices told to the player so far, the live tilt control's
/// lean or "none").
extern "C" EMSCRIPTEN_KEEPALIVE const char* haulroad_watch() {
    using namespace engine;
    if (!app::botWorld) return "none";
    World& world = *app::botWorld;
    const auto* tilt = world.findObjectOfType<TiltControl>();
    char lean[32] = "none";
    if (tilt) std::snprintf(lean, sizeof lean, "%.3f", double(tilt->tilt()));
    char scale[32];
    std::snprintf(scale, sizeof scale, "%g", double(world.time().timeScale()));
    app::answer = std::string("time ") + scale + " notices " +
                  std::to_string(servicesOf(world).playerNoticeCount()) + " tilt " + lean;
    return app::answer.c_str();
}
