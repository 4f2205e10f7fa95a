// How fast the headless game plays a level with the route bot at the wheel: game seconds
// per wall-clock second, from the GO button to the result (the scene load is not timed).
// BM_LoadGameplayScene times that load alone: a fresh world reading the gameplay scene,
// the county and the truck with every model and picture they name.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/register_types.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"
#include "play/player_position_manager.h"
#include "play/time_manager.h"
#include "vehicle/up_grade.h"

namespace {

bool levelOver() {
    auto* gm = game::GameManager::instance.get();
    auto shown = [](const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    };
    return !gm || shown(gm->levelCompleteMenu) || shown(gm->levelFailedMenu) || shown(gm->timesUp);
}

void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto prefs = engine::Prefs::inMemory();
        engine::WorldOptions o;
        o.assetRoot = HAULROAD_ASSET_DIR;
        engine::World world(o);
        world.setPrefs(prefs.get());
        app::registerAllTypes(world);
        world.scenes().setBuildList(
            {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
        // The first-run tuning of truck 0, as the garage hands it over.
        game::UP_GRADE::SelectedHandling = game::UP_GRADE::SelectedAccerlaration = 0.4f;
        game::UP_GRADE::SelectedPower = game::UP_GRADE::SelectedNitro = 0.4f;
        game::PlayerPositionManager::currentLevel = level;
        if (!world.scenes().loadSceneNow("Gameplay").empty()) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        for (int i = 0; i < 40; ++i)
            world.frame(1.0f / 60.0f);
        game::GameManager::instance->readForGame();
        const double startedAt = world.time().time();
        state.ResumeTiming();

        engine::RouteBot bot;
        for (int i = 0; i < 60 * 600 && !levelOver(); ++i) {
            if (auto* route = world.findObjectOfType<engine::Route>()) bot.drive(world, *route);
            world.frame(1.0f / 60.0f);
        }

        state.PauseTiming();
        gameSeconds += world.time().time() - startedAt;
        won = won && game::GameManager::instance->levelCompleteMenu->activeInHierarchy();
        state.ResumeTiming();
    }
    if (!won) state.SkipWithError("the bot did not win");
    state.counters["game_seconds"] = gameSeconds / static_cast<double>(state.iterations());
    // Game seconds per wall second: how many times faster than real time.
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
void BM_LoadGameplayScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto prefs = engine::Prefs::inMemory();
        engine::WorldOptions o;
        o.assetRoot = HAULROAD_ASSET_DIR;
        auto world = std::make_unique<engine::World>(o);
        world->setPrefs(prefs.get());
        app::registerAllTypes(*world);
        world->scenes().setBuildList(
            {"splash", "startMenu", "Garage", "LevelSelection", "Gameplay"});
        game::PlayerPositionManager::currentLevel = 0;
        state.ResumeTiming();
        if (!world->scenes().loadSceneNow("Gameplay").empty()) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK(BM_BotPlaysLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
