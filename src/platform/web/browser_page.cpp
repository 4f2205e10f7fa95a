#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/services/services.h"
#include "platform/ui/driving_controls.h"

namespace engine::web {

namespace {

World* pageWorld = nullptr;
bool storageTold = false;
std::function<void()> hidden;
// The back gesture arrives between frames: the key goes down for the next frame and is
// let go at that frame's end.
bool backHeld = false;

class PageKeys : public System {
  public:
    explicit PageKeys(World& world) : world_(world) {}
    void frameEnd() override {
        if (!backHeld) return;
        backHeld = false;
        world_.input().setKey("escape", false);
    }

  private:
    World& world_;
};

bool openInBrowser(const std::string& url, std::string& error) {
    // noopener: the site opened gets no hold on the game's page. With it the browser
    // returns no window even when the tab opened, so only a thrown error (a popup blocker
    // or no window at all) counts as a failure.
    const int ok = EM_ASM_INT(
        {
            try {
                window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
                return 1;
            } catch (e) {
                return 0;
            }
        },
        url.c_str());
    if (ok == 0) error = "the browser refused to open a new tab";
    return ok != 0;
}

} // namespace

void joinPage(World& world, Prefs& prefs, std::function<void()> onHidden) {
    pageWorld = &world;
    hidden = std::move(onHidden);
    prefs.setOnCommitted([] {
        EM_ASM({
            if (Module.haulroadSaveProfile) Module.haulroadSaveProfile();
        });
    });
    Services& services = servicesOf(world);
    services.urlOpener = openInBrowser;
    services.setInternetReachable(EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0);
    world.addSystem<PageKeys>(world);
}

} // namespace engine::web

extern "C" {

/// The page could not save the profile to the browser's storage (full, or refused).
EMSCRIPTEN_KEEPALIVE void haulroad_storage_failed(const char* why) {
    using namespace engine;
    if (!web::pageWorld) return;
    web::pageWorld->log().warning(std::string("browser storage: the profile could not be saved: ") +
                                  why);
    if (web::storageTold) return;
    web::storageTold = true;
    servicesOf(*web::pageWorld)
        .tellPlayer("This browser does not keep the game's progress (storage full or refused)");
}

/// The browser went online (1) or offline (0).
EMSCRIPTEN_KEEPALIVE void haulroad_set_online(int online) {
    using namespace engine;
    if (!web::pageWorld) return;
    servicesOf(*web::pageWorld).setInternetReachable(online != 0);
    web::pageWorld->log().info(online ? "browser: online" : "browser: offline");
}

/// The phone's lean from its motion sensor, -1 (left) .. 1 (right): the tilt controls
/// steer with it while they are on screen.
EMSCRIPTEN_KEEPALIVE void haulroad_tilt(float lean) {
    using namespace engine;
    if (!web::pageWorld) return;
    // Only a live one: the tilt controls are on screen only in tilt mode.
    if (auto* tilt = web::pageWorld->findObjectOfType<TiltControl>()) tilt->setTilt(lean);
}

/// The page was hidden (another tab, the screen locked).
EMSCRIPTEN_KEEPALIVE void haulroad_page_hidden() {
    if (!engine::web::pageWorld) return;
    engine::web::pageWorld->log().info("browser: page hidden");
    if (engine::web::hidden) engine::web::hidden();
}

/// The browser's back gesture: the game's back key, pressed and let go.
EMSCRIPTEN_KEEPALIVE void haulroad_back() {
    if (!engine::web::pageWorld || engine::web::backHeld) return;
    engine::web::backHeld = true;
    engine::web::pageWorld->input().setKey("escape", true);
}

} // extern "C"
