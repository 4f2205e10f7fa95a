// What walking passengers cost a headless frame: level 9 driven by the mission bot to its
// first stop, then two seconds of frames with the doors open, once with every passenger
// of the level walking to the bus and once with the passengers taken out of the scene.
// Compare the two times per frame.
#include <benchmark/benchmark.h>

#include "gameplay_level.h"

#include <vector>

#include "app/mission_bot.h"
#include "missions/bus_doors.h"
#include "missions/passenger.h"
#include "platform/core/world.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"

namespace {

constexpr int kBusRoute = 8;
constexpr int kFrames = 2 * 60;

void BM_BusStopFrame(benchmark::State& state) {
    const bool withPassengers = state.range(0) != 0;
    int walkers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::GameplayLevel level;
        engine::World& world = level.world;
        if (!level.load(kBusRoute)) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        game::GameManager::instance->readForGame();
        // The bot drives to the first stop and opens the doors.
        app::MissionBot missions;
        engine::RouteBot routeBot;
        auto doorsOpen = [] {
            const game::gateManager* g = game::gateManager::instance.get();
            return g && g->open;
        };
        for (int i = 0; i < 60 * 300 && !doorsOpen(); ++i) {
            if (auto* route = world.findObjectOfType<engine::Route>())
                missions.drive(world, *route, routeBot);
            world.frame(1.0f / 60.0f);
        }
        if (!doorsOpen()) {
            state.SkipWithError("the bus did not open its doors at a stop");
            return;
        }
        walkers = 0;
        std::vector<engine::GameObject*> passengers;
        for (game::manController* man : world.findObjectsOfType<game::manController>()) {
            passengers.push_back(man->gameObject());
            walkers += man->myState == game::state::walk ? 1 : 0;
        }
        if (!withPassengers)
            for (engine::GameObject* p : passengers)
                world.destroy(p);
        world.frame(1.0f / 60.0f);
        state.ResumeTiming();

        // The bus stands with its doors open; the passengers (if any) walk.
        for (int i = 0; i < kFrames; ++i)
            world.frame(1.0f / 60.0f);
    }
    state.counters["walkers"] = withPassengers ? walkers : 0;
    // CPU seconds per frame (printed with an SI prefix: "150u" is 150 microseconds).
    state.counters["frame_seconds"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BusStopFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
