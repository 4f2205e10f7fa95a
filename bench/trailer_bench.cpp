// What towing costs: one physics step of the real gameplay scene on level 4 with the
// truck rolling, once with its coupled trailer behind it and once with the trailer gone
// (the same place, the same speed), in one run so the two figures compare.
#include <benchmark/benchmark.h>

#include "gameplay_level.h"

#include "app/trailer_bot.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"
#include "vehicle/trailer_coupling.h"

// Under callgrind (--collect-atstart=no) only the timed steps are counted, one dump per
// case; outside valgrind these do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_PhysicsStepLevel4(benchmark::State& state) {
    const bool towing = state.range(0) != 0;
    bench::GameplayLevel level;
    engine::World& world = level.world;
    if (!level.load(3)) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    game::GameManager::instance->readForGame();
    // The bot couples up and tows away from the trailer spot, up to speed on the yard.
    app::TowingBot bot;
    auto driveFor = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (auto* route = world.findObjectOfType<engine::Route>()) bot.drive(world, *route);
            world.frame(kFrame);
        }
    };
    for (int i = 0; i < 60 * 60 && !game::TruvexJoint::instance->attached; ++i)
        driveFor(kFrame);
    if (!game::TruvexJoint::instance->attached) {
        state.SkipWithError("the bot did not couple");
        return;
    }
    if (!towing) world.destroy(game::TruvexJoint::instance->trailer.get());
    driveFor(6.0f);
    engine::PhysicsWorld* physics = engine::physicsOf(world);
    // The truck rolls on with the throttle the bot left on; 900 steps (15 s) keep it on the
    // road with and without the trailer, where a longer run ends against the county's edge
    // and would time a crash instead of towing.
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state)
        physics->fixedStep(engine::GameTime::kFixedStep);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(towing ? "coupled" : "alone");
    state.counters["towing"] = towing ? 1 : 0;
}
BENCHMARK(BM_PhysicsStepLevel4)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(900)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
