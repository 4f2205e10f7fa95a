/*
 * Adds the front end's behaviour types to a world's type registry and connects the ad links'
 * no-network hook to the connection panel. The hook captures nothing and is handed the world it is
 * called for, so it does not hold on to the world being registered here.
 */
#include "frontend/frontend_types.h"

#include "ads/ad_links.h"
#include "frontend/connectionavailabilty_modified.h"
#include "frontend/difficulty_buttons.h"
#include "frontend/fader.h"
#include "frontend/game_engine.h"
#include "frontend/key_binding_settings.h"
#include "frontend/laoding_scene.h"
#include "frontend/level_controller.h"
#include "frontend/level_lock_manager.h"
#include "frontend/level_pager_startup.h"
#include "frontend/load_next_level.h"
#include "frontend/loading_manager.h"
#include "frontend/main_manue_controller.h"
#include "frontend/music_manager.h"
#include "frontend/rate_us_manager.h"
#include "frontend/setting_controller.h"
#include "frontend/setting_panel.h"
#include "frontend/socail_manager.h"
#include "frontend/splash_manager.h"
#include "platform/core/world.h"

namespace game {

void registerFrontendTypes(engine::World& world) {
    // Each behaviour needs its own line, even where one header declares two, as with the
    // difficulty and key binding types.
    auto& types = world.types();
    types.add<SplashManager>();
    types.add<MainManueController>();
    types.add<SocailManager>();
    types.add<rateUsManager>();
    types.add<ConnectionavailabiltyModified>();
    types.add<GAME_ENGINE>();
    types.add<LevelLockManager>();
    types.add<LevelPagerStartup>();
    types.add<LevelController>();
    types.add<DifficuiltyController>();
    types.add<GameModeCotroller>();
    types.add<LoadingManager>();
    types.add<laodingScene>();
    types.add<LoadNextLevel>();
    types.add<loadNextScene>();
    types.add<Fader>();
    types.add<SettingPanel>();
    types.add<KeyBindingsPanel>();
    types.add<KeyBindingButton>();
    types.add<SettingController>();
    types.add<MusicManager>();
    // The promotion panel's download button offline.
    adLinks.showNoNetwork = [](engine::World& w) {
        // Looked up at the time of the call, since the checker wakes with its scene, after
        // registration, and may be gone again.
        ConnectionavailabiltyModified* net = ConnectionavailabiltyModified::share.get();
        // The shared reference is one for the whole process, so a checker of another world is left
        // alone; otherwise its game would be paused instead.
        if (net && &net->world() == &w) net->ShowNonetworkPanel();
    };
}

} // namespace game
