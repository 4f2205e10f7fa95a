// How fast the headless game plays each of the fifteen levels with the route bot at the
// wheel: game seconds per wall-clock second, from the GO button to the result (the scene
// load is not timed). It also counts the heap allocations of the game's frames once the
// level has run for a while (the bot's own driving is left out of the count), with ad
// networks that fill, so that the offline ad retries do not stand in for the frame's own;
// the steady frames and the frame that ends the level (saving, the ad) are also counted
// apart.
// BM_LoadGameplayScene times that load alone: a fresh world reading the gameplay scene,
// the county and the truck with every model and picture they name.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "gameplay_level.h"

#include <memory>

#include "app/mission_bot.h"
#include "app/trailer_bot.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"
#include "play/time_manager.h"
#include "vehicle/trailer_route.h"

namespace {

// Frames the level runs before allocations are counted: the bot is under way, the
// countdown ticks and the first trigger calls have warmed their buffers.
constexpr int kWarmUpFrames = 180;

bool levelOver() {
    auto* gm = game::GameManager::instance.get();
    auto shown = [](const engine::Ref<engine::GameObject>& o) {
        return o && o->activeInHierarchy();
    };
    return !gm || shown(gm->levelCompleteMenu) || shown(gm->levelFailedMenu) || shown(gm->timesUp);
}

// The UI layout of one drawn frame of the gameplay scene (HUD, driving controls and the
// hidden panels), as the desktop builds it before drawing.
void BM_GameplayUiBuild(benchmark::State& state) {
    bench::GameplayLevel level;
    engine::World& world = level.world;
    if (!level.load(0)) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    game::GameManager::instance->readForGame();
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60.0f);
    auto& ui = engine::uiSystem(world);
    for (auto _ : state) {
        const auto& frame = ui.buildFrame();
        benchmark::DoNotOptimize(frame.nodes.data());
    }
    state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_GameplayUiBuild)->Unit(benchmark::kMicrosecond);

void BM_LoadGameplayScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto prefs = engine::Prefs::inMemory();
        auto world = std::make_unique<engine::World>(bench::gameplayOptions());
        bench::prepareWorld(*world, *prefs);
        state.ResumeTiming();
        if (!bench::startLevel(*world, 0).empty()) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0;
    bool won = true;
    std::uint64_t allocations = 0, countedFrames = 0;
    std::uint64_t steadyAllocations = 0, steadyFrames = 0, endAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::GameplayLevel gameplay;
        engine::World& world = gameplay.world;
        if (!gameplay.load(level, /*fillingAds=*/true)) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        game::GameManager::instance->readForGame();
        const double startedAt = world.time().time();
        state.ResumeTiming();

        // As the script's bot command drives: the towing bot on the trailer levels, the
        // route bot with the bus stops and the cargo's care everywhere else.
        app::TowingBot towing;
        app::MissionBot missions;
        engine::RouteBot routeBot;
        const bool towingLevel = world.findObjectOfType<game::TrailerRoute>() != nullptr;
        for (int i = 0; i < 60 * 600 && !levelOver(); ++i) {
            if (auto* route = world.findObjectOfType<engine::Route>()) {
                if (towingLevel)
                    towing.drive(world, *route);
                else
                    missions.drive(world, *route, routeBot);
            }
            const bool warm = i >= kWarmUpFrames;
            if (warm) {
                alloc_counter::mark("frame");
                alloc_counter::start();
            }
            world.frame(1.0f / 60.0f);
            if (warm) {
                const std::uint64_t made = alloc_counter::stop();
                allocations += made;
                ++countedFrames;
                // The frame that ends the level saves the progress and asks for the ad:
                // counted apart from the steady frames before it.
                if (levelOver()) {
                    alloc_counter::mark("the frame above ended the level");
                    endAllocations += made;
                } else {
                    steadyAllocations += made;
                    ++steadyFrames;
                }
            }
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
    state.counters["allocs_per_frame"] =
        countedFrames ? static_cast<double>(allocations) / static_cast<double>(countedFrames) : 0;
    // The same split: the frames from the warm-up to the level's end, and the one frame
    // that ends it (per run).
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames)
                     : 0;
    state.counters["steady_allocs"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(state.iterations());
    state.counters["end_allocs"] =
        static_cast<double>(endAllocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(0, 14)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
