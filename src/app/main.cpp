// Haulroad: starts the game on the desktop, or headless for tests, bots and benchmarks.
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>

#include "app/asset_location.h"
#include "app/bot_command.h"
#include "app/command_line.h"
#include "app/focus_pause.h"
#include "app/level_keys.h"
#include "app/register_types.h"
#include "app/window_memory.h"
#include "common/saved_progress.h"
#include "platform/ads/ad_platform.h"
#include "platform/core/world.h"
#include "platform/headless/headless_app.h"
#include "platform/prefs/prefs.h"
#include "platform/services/services.h"

#ifdef HAULROAD_HAS_DESKTOP
#include "platform/desktop/desktop_app.h"
#endif
#ifdef HAULROAD_BROWSER
#include "app/page_bot.h"
#include "platform/web/browser_page.h"
#endif

namespace {

constexpr const char* kGameName = "haulroad";

/// The build index of the --scene value, or -1 with `error` when the build list has no
/// such scene (a bad command-line value, not bad content).
int startSceneIndex(engine::World& world, const std::string& scene, std::string& error) {
    if (scene.empty()) return 0;
    const engine::SceneManager& scenes = world.scenes();
    if (scene.find_first_not_of("0123456789") == std::string::npos) {
        // The command line has checked it fits an int.
        const int index = std::stoi(scene);
        if (index < scenes.sceneCount()) return index;
        error = "--scene " + scene + ": the build list has " + std::to_string(scenes.sceneCount()) +
                " scenes (build indices 0 to " + std::to_string(scenes.sceneCount() - 1) + ")";
        return -1;
    }
    const int index = scenes.buildIndexOf(scene);
    if (index < 0) error = "--scene " + scene + ": no scene of that name is in the build list";
    return index;
}

} // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    std::string error;
    if (!app::parseCommandLine(argc, argv, cl, error)) {
        std::fprintf(stderr, "haulroad: %s\n%s", error.c_str(), app::usageText());
        return 2;
    }
    if (cl.help) {
        std::fputs(app::usageText(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("%s\n", app::versionText().c_str());
        return 0;
    }

    const std::string assetDir =
        app::findAssetDir(cl.assetDir, app::programPath(argv[0]), HAULROAD_INSTALLED_ASSETS, error);
    if (assetDir.empty()) {
        std::fprintf(stderr, "haulroad: %s\n", error.c_str());
        return cl.assetDir.empty() ? 1 : 2;
    }
    engine::WorldOptions wo;
    wo.assetRoot = assetDir;
    wo.seed = cl.seed;
#ifdef HAULROAD_BROWSER
    // The page's loop plays the game after main has returned (see runDesktop): the world,
    // and the profile below, live as long as the page.
    engine::World& world = *new engine::World(wo);
#else
    engine::World world(wo);
#endif
    if (cl.headless) world.assets().setDrawn(false);
    // The terminal is the player's: warnings and errors only. The whole log goes to the
    // profile folder (and to the terminal with --verbose).
    if (cl.verbose)
        world.log().setEcho(true);
    else if (!cl.headless)
        world.log().setEchoLevel(engine::Log::Level::Warning);

    const std::string profile =
        cl.profileDir.empty() ? engine::defaultProfileDir(kGameName) : cl.profileDir;
    auto prefs = engine::Prefs::open(profile, &world.log());
    if (prefs->profileInUse()) {
        std::fprintf(stderr,
                     "haulroad: the profile folder %s is in use by another running game; close "
                     "that one first, or start with --profile DIR\n",
                     profile.c_str());
        return 1;
    }
    if (!profile.empty() && !world.log().writeToFile(profile + "/haulroad.log", error))
        world.log().warning(error);
    world.log().info(app::versionText() + ", assets from " + assetDir);
    world.setPrefs(prefs.get());
#ifdef HAULROAD_BROWSER
    engine::Prefs& pagePrefs = *prefs.release();
    engine::web::joinPage(world, pagePrefs, [&world] { app::pauseForFocusLoss(world); });
    app::addPageBot(world);
#endif
    app::registerAllTypes(world);
    app::addLevelKeys(world);
    if (cl.offline) engine::servicesOf(world).setInternetReachable(false);
    auto& ads = engine::ads::adPlatformOf(world);
    if (!ads.loadPlan("data/ad_networks.json", error))
        world.log().warning("ad networks: " + error + "; no network fills");
    if (!ads.useMode(cl.adsMode, error)) {
        std::fprintf(stderr, "haulroad: --ads: %s\n", error.c_str());
        return 2;
    }

    if (!world.scenes().loadBuildList("scenes/build.json", error)) {
        std::fprintf(stderr, "haulroad: %s\n", error.c_str());
        return 1;
    }
    const int sceneIndex = startSceneIndex(world, cl.scene, error);
    if (sceneIndex < 0) {
        std::fprintf(stderr, "haulroad: %s\n", error.c_str());
        return 2;
    }
    error = world.scenes().loadSceneNow(sceneIndex);
    if (!error.empty()) {
        std::fprintf(stderr, "haulroad: %s\n", error.c_str());
        return 1;
    }

    engine::HeadlessOptions ho;
    ho.frameStepSeconds = cl.frameStepSeconds;
    ho.frames = cl.frames;
    ho.scriptPath = cl.scriptPath;
    ho.printHash = cl.printHash;
    ho.addCommands = [](engine::ScriptRunner& r) { app::addBotCommand(r); };
    if (cl.headless) {
        // Without a script or a frame count a headless run would never end.
        if (ho.scriptPath.empty() && ho.frames == 0) ho.frames = 600;
        return engine::runHeadless(world, ho, std::cout, std::cerr);
    }
#ifdef HAULROAD_HAS_DESKTOP
    engine::DesktopOptions dopt;
    // Runs that make pictures or feed fixed steps want the size they ask for (or the
    // default), whatever the player did last; the others open as the window was left.
    const bool remembers =
        cl.screenshotPath.empty() && cl.fixedStepSeconds <= 0 && !profile.empty();
    const app::WindowMemory last = remembers ? app::readWindowMemory(profile) : app::WindowMemory{};
    dopt.width = cl.width > 0 ? cl.width : last.width;
    dopt.height = cl.height > 0 ? cl.height : last.height;
    dopt.fullscreen = cl.windowMode < 0 ? last.fullscreen : cl.windowMode == 1;
    dopt.iconPath = assetDir + "/icons/haulroad-64.png";
    if (remembers) {
        dopt.onWindowClosed = [&world, profile](int w, int h, bool fullscreen) {
            std::string why;
            if (!app::writeWindowMemory(profile, {w, h, fullscreen}, why))
                world.log().warning("the window size is not remembered: " + why);
        };
    }
    dopt.vsync = cl.vsync;
    dopt.frames = static_cast<int>(cl.frames);
    dopt.screenshotPath = cl.screenshotPath;
    dopt.fixedFrameSeconds = cl.fixedStepSeconds;
    dopt.printFrameStats = cl.frameStats;
    dopt.qualityKey = game::keys::Quality;
    dopt.inPlay = [&world] { return app::levelRunning(world); };
    // Switching away from the window pauses a running level, as a phone would.
    dopt.onFocusChanged = [&world](bool focused) {
        if (!focused) app::pauseForFocusLoss(world);
    };
    // A script in a window: the same commands as headless, each frame drawn, so a level
    // the bot plays can be watched (and its last frame saved with --screenshot).
    if (!cl.scriptPath.empty()) {
        dopt.script = [&world, ho](const std::function<bool(float)>& frame) mutable {
            ho.frames = 0;
            ho.frame = frame;
            return engine::runHeadless(world, ho, std::cout, std::cerr);
        };
    }
    return engine::runDesktop(world, dopt);
#else
    std::fprintf(stderr, "haulroad: this build has no desktop backend; run with --headless\n");
    return 1;
#endif
}
