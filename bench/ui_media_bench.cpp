// UI layout, pointer routing, audio mixing and particle simulation: what they cost a frame;
// and what synthesising the sounds costs at start.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_types.h"
#include "platform/media/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"

using namespace engine;

namespace {

/// A level-selection sized screen: panels of buttons with an icon and a label each.
void buildMenu(World& w, int buttons) {
    auto* canvas = w.createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* panel = w.createObject("Panel", &canvas->transform());
    panel->addComponent<RectTransform>()->stretch();
    panel->addComponent<Image>();
    for (int i = 0; i < buttons; ++i) {
        auto* b = w.createObject("Level" + std::to_string(i), &panel->transform());
        b->addComponent<RectTransform>()->pin(
            {0.5f, 0.5f}, {(i % 10) * 110.0f - 500, (i / 10) * 110.0f - 300}, {96, 96});
        b->addComponent<Image>();
        b->addComponent<Button>();
        auto* lock = w.createObject("Lock", &b->transform());
        lock->addComponent<RectTransform>()->pin({0.5f, 0.5f}, {0, 0}, {48, 48});
        lock->addComponent<Image>();
        auto* label = w.createObject("Label", &b->transform());
        label->addComponent<RectTransform>()->stretch();
        label->addComponent<Text>()->text = std::to_string(i + 1);
    }
}

void BM_UiBuildFrame(benchmark::State& state) {
    World w;
    registerUiTypes(w);
    buildMenu(w, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(uiSystem(w).buildFrame());
    state.SetLabel(std::to_string(state.range(0) * 3 + 2) + " widgets");
}
BENCHMARK(BM_UiBuildFrame)->Arg(15)->Arg(60);

void BM_UiTap(benchmark::State& state) {
    World w;
    registerUiTypes(w);
    buildMenu(w, 60);
    auto& ui = uiSystem(w);
    for (auto _ : state) {
        ui.pointerDown(640, 360);
        ui.pointerUp(640, 360);
    }
}
BENCHMARK(BM_UiTap);

void BM_MixVoices(benchmark::State& state) {
    World w;
    registerMediaTypes(w);
    auto hum = synth::engineHum();
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = w.createObject("Voice")->addComponent<AudioSource>();
        s->clip = hum;
        s->loop = true;
        s->pitch = 0.8f + 0.05f * i; // resampled, as the engine pitch follows the revs
        s->play();
    }
    std::vector<float> out(512 * 2);
    mixerOf(w).setDeviceActive(true);
    for (auto _ : state) {
        mixerOf(w).mix(out.data(), 512, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("512 frames at 48 kHz (10.7 ms of sound)");
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(16);

// The sounds every start makes from their recipes: both music loops (menu 8 s, drive 6 s),
// the engine hum and the horn, as a run with a sound device makes them.
void BM_SynthesiseStartSounds(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& clip :
             {synth::musicLoop(8), synth::musicLoop(6), synth::engineHum(), synth::hornLoop()})
            benchmark::DoNotOptimize(clip->samples().data());
    }
}
BENCHMARK(BM_SynthesiseStartSounds)->Unit(benchmark::kMillisecond);

void BM_ParticlesFrame(benchmark::State& state) {
    World w;
    auto* ps = w.createObject("Fireworks")->addComponent<ParticleSystem>();
    ps->maxParticles = 2000;
    ps->emissionRate = 1000;
    ps->lifetime = 2;
    ps->spreadDegrees = 180;
    ps->play();
    for (int i = 0; i < 150; ++i)
        ps->simulate(1.0f / 60); // fill to steady state
    for (auto _ : state)
        ps->simulate(1.0f / 60);
    state.SetLabel(std::to_string(ps->particles().size()) + " live particles");
}
BENCHMARK(BM_ParticlesFrame);

} // namespace

BENCHMARK_MAIN();
