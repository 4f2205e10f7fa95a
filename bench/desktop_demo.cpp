// The demo scene (a truck on its vehicle controller, 300 loose crates, trees, a full HUD)
// frame by frame:
//   BM_DemoHeadlessFrame  world.frame(1/60) alone, as the headless loop runs it
//   BM_DemoDrawnFrame     the same frame drawn at 1280x720 (3D view, HUD) and presented;
//                         needs a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"`
// Medians over repetitions: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Both also count heap allocations (operator new) per frame after a warm-up: of the world
// frame, the 3D view, the UI (layout and drawing) and the present.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "drawn_window.h"

#include <algorithm>
#include <memory>

#include "platform/core/world.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/engine_types.h"
#include "platform/media/quality.h"

namespace {

std::unique_ptr<engine::World> demoWorld(benchmark::State& state) {
    engine::WorldOptions options;
    options.assetRoot = DEMO_ASSET_DIR;
    auto world = std::make_unique<engine::World>(options);
    engine::registerEngineTypes(*world);
    world->scenes().setBuildList({"demo"});
    const std::string error = world->scenes().loadSceneNow("demo");
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    return world;
}

void BM_DemoHeadlessFrame(benchmark::State& state) {
    auto world = demoWorld(state);
    if (!world) return;
    for (int i = 0; i < 120; ++i)
        world->frame(1.0f / 60.0f);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        alloc_counter::start();
        world->frame(1.0f / 60.0f);
        allocations += alloc_counter::stop();
    }
    state.counters["allocs_per_frame"] =
        double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoHeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoDrawnFrame(benchmark::State& state) {
    auto world = demoWorld(state);
    if (!world) return;
    engine::qualityOf(*world).setLevel(int(state.range(0)));
    DrawnWindow window;
    std::string error;
    if (!window.open(*world, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto drawFrame = [&](std::uint64_t* counts) {
        window.pollEvents();
        alloc_counter::start();
        world->frame(1.0f / 60.0f);
        const std::uint64_t afterWorld = alloc_counter::count();
        window.draw3d();
        const std::uint64_t after3d = alloc_counter::count();
        window.drawUi();
        const std::uint64_t afterUi = alloc_counter::count();
        window.present();
        const std::uint64_t total = alloc_counter::stop();
        if (!counts) return;
        counts[0] += afterWorld;
        counts[1] += after3d - afterWorld;
        counts[2] += afterUi - after3d;
        counts[3] += total - afterUi;
    };
    for (int i = 0; i < 30; ++i)
        drawFrame(nullptr);
    std::uint64_t counts[4] = {0, 0, 0, 0};
    for (auto _ : state)
        drawFrame(counts);
    const double frames = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs_world"] = double(counts[0]) / frames;
    state.counters["allocs_3d"] = double(counts[1]) / frames;
    state.counters["allocs_ui"] = double(counts[2]) / frames;
    state.counters["allocs_present"] = double(counts[3]) / frames;
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = window.renderer().stats().meshesDrawn;
    state.SetLabel(window.label());
}
BENCHMARK(BM_DemoDrawnFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
