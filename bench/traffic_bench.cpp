// What the highway's traffic costs a headless frame: level 13 played by the route bot
// from the GO button for 30 game seconds (traffic on the road all the way), with its
// traffic and with the traffic taken out of the scene. Compare the two times per frame.
// TRAFFIC_BENCH_ROUNDS=N plays N rounds of each instead of 10 (1 under callgrind).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gameplay_level.h"

#include "platform/core/world.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"

namespace {

constexpr int kHighwayRush = 12;
constexpr int kFrames = 30 * 60;

int rounds() {
    const char* asked = std::getenv("TRAFFIC_BENCH_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 10;
}

void BM_HighwayRushFrame(benchmark::State& state) {
    const bool withTraffic = state.range(0) != 0;
    int cars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::GameplayLevel level;
        engine::World& world = level.world;
        if (!level.load(kHighwayRush)) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        engine::GameObject* traffic = world.findPath("LevelItems/Level13Items/Traffic");
        if (!traffic) {
            state.SkipWithError("level 13 has no traffic");
            return;
        }
        cars = traffic->transform().childCount();
        if (!withTraffic) world.destroy(traffic);
        game::GameManager::instance->readForGame();
        world.frame(1.0f / 60.0f);
        state.ResumeTiming();

        engine::RouteBot bot;
        for (int i = 0; i < kFrames; ++i) {
            if (auto* route = world.findObjectOfType<engine::Route>()) bot.drive(world, *route);
            world.frame(1.0f / 60.0f);
        }
    }
    state.counters["cars"] = withTraffic ? cars : 0;
    // Wall seconds per frame (printed with an SI prefix: "150u" is 150 microseconds).
    state.counters["frame_seconds"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HighwayRushFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(rounds());

} // namespace

BENCHMARK_MAIN();
