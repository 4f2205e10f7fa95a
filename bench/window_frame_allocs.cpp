// Heap allocations of a windowed gameplay frame: level 1 in a real window with the route bot
// at the wheel, drawn by the desktop renderer and UI. After a warm-up it counts the
// allocations the program's C++ code makes (operator new) per drawn frame; what the GL
// driver and SDL allocate with malloc is theirs, not ours, and is not counted.
//
//   window_frame_allocs [FRAMES]     (needs a display; under Xvfb: xvfb-run -a ...)
// Exits 3 when a counted frame allocated, so the test run can hold it to none.
#include <cstdio>
#include <cstdlib>

#include "alloc_counter.h"
#include "gameplay_level.h"

#include "platform/core/world.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/desktop_options.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/route.h"
#include "play/game_manager.h"

int main(int argc, char** argv) {
    const int counted = argc > 1 ? std::atoi(argv[1]) : 240;
    constexpr int kWarmUpFrames = 240;
    auto prefs = engine::Prefs::inMemory();
    engine::World world(bench::gameplayOptions());
    bench::prepareWorld(world, *prefs);
    std::string error;
    if (!bench::useFillingAds(world, error)) {
        std::fprintf(stderr, "window_frame_allocs: ad networks: %s\n", error.c_str());
        return 1;
    }
    if (const std::string e = bench::startLevel(world, 0); !e.empty()) {
        std::fprintf(stderr, "window_frame_allocs: %s\n", e.c_str());
        return 1;
    }

    engine::DesktopOptions options;
    options.vsync = false;
    options.fixedFrameSeconds = 1.0f / 60.0f;
    options.frames = 1;
    std::uint64_t allocations = 0;
    int frames = 0;
    options.script = [&](const std::function<bool(float)>& frame) {
        engine::RouteBot bot;
        bool started = false;
        for (int i = 0; i < kWarmUpFrames + counted; ++i) {
            if (i == 40 && game::GameManager::instance) {
                game::GameManager::instance->readForGame();
                started = true;
            }
            if (auto* route = world.findObjectOfType<engine::Route>(); route && started)
                bot.drive(world, *route);
            const bool count = i >= kWarmUpFrames;
            if (count) alloc_counter::start();
            if (!frame(1.0f / 60.0f)) return 1;
            if (count) {
                allocations += alloc_counter::stop();
                ++frames;
            }
        }
        return 0;
    };
    const int code = engine::runDesktop(world, options);
    if (code != 0) return code;
    std::printf("windowed gameplay frames counted: %d, allocations: %llu (%.2f per frame)\n",
                frames, static_cast<unsigned long long>(allocations),
                frames ? double(allocations) / frames : 0.0);
    return allocations == 0 ? 0 : 3;
}
