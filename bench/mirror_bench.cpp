// What the side mirrors cost: level 1 of the real gameplay scene drawn at 1280x720 on
// the Medium quality with the chase view's mirror insets on (arg 1) and off (arg 0), and
// the cab view with its two mirrors (arg 2), in one run. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24"`.
#include <benchmark/benchmark.h>

#include "drawn_window.h"

#include <algorithm>
#include <memory>

#include "app/register_types.h"
#include "platform/core/world.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/media/quality.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/rear_mirrors.h"
#include "platform/vehicle/vehicle_manager.h"
#include "play/game_manager.h"
#include "play/player_position_manager.h"
#include "vehicle/up_grade.h"

namespace {

constexpr int kMedium = 1;

// Everything before the state loop is untimed set-up, repeated whenever the library calls this
// function again, for another argument or to settle the iteration count. Each call therefore
// builds its own world and window.
void BM_GameplayDrawnWithMirrors(benchmark::State& state) {
    const int mode = int(state.range(0));
    // Declared before the world, which is given a plain pointer to it, so it is destroyed after
    // the world. The window, declared later still, goes before both.
    auto prefs = engine::Prefs::inMemory();
    engine::WorldOptions worldOptions;
    worldOptions.assetRoot = HAULROAD_ASSET_DIR;
    auto world = std::make_unique<engine::World>(worldOptions);
    world->setPrefs(prefs.get());
    app::registerAllTypes(*world);
    world->scenes().setBuildList({"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
    // These are statics that outlive a run, so they are set each time, and before the scene load.
    game::UP_GRADE::SelectedHandling = game::UP_GRADE::SelectedAccerlaration = 0.4f;
    game::UP_GRADE::SelectedPower = game::UP_GRADE::SelectedNitro = 0.4f;
    game::PlayerPositionManager::currentLevel = 0;
    if (!world->scenes().loadSceneNow("Gameplay").empty()) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    // Must come before window.open(), which copies the level's settings to the renderer.
    engine::qualityOf(*world).setLevel(kMedium);
    engine::VehicleSettings::of(*world).driveView = mode == 2 ? 1 : 0;
    for (int i = 0; i < 40; ++i)
        world->frame(1.0f / 60.0f);
    if (auto* gm = game::GameManager::instance.get()) gm->readForGame();
    // Mode 2 turns the insets off as well, so the cab run is not charged for them.
    for (engine::RearMirrors* m : world->findObjectsOfType<engine::RearMirrors>(true))
        m->insetsInChase = mode == 1;

    DrawnWindow window;
    std::string error;
    if (!window.open(*world, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    int redrawn = 0;
    auto drawFrame = [&] {
        window.pollEvents();
        world->frame(1.0f / 60.0f);
        window.draw3d();
        redrawn += window.renderer().stats().mirrorsRedrawn;
        window.drawUi();
        window.present();
    };
    // Twenty untimed frames go through the same path first, so first-use work stays out of the
    // timing.
    for (int i = 0; i < 20; ++i)
        drawFrame();
    // The warm-up frames added to this total through the same lambda; without the reset they would
    // inflate the average.
    redrawn = 0;
    for (auto _ : state)
        drawFrame();
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // An average over the timed frames: 150 pictures in 300 frames give 0.5. The divisor is at
    // least 1, so a run without iterations does not divide by zero.
    state.counters["mirror_pictures_per_frame"] = redrawn / frames;
    state.SetLabel(window.label() + (mode == 0   ? ", chase, no insets"
                                     : mode == 1 ? ", chase, insets"
                                                 : ", cab"));
}
// Timed by the wall clock, because waiting for the GL work to finish need not show up as CPU time
// of this thread.
BENCHMARK(BM_GameplayDrawnWithMirrors)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
