// Engine core costs: the per-frame overhead of behaviours, and scene loading beside
// plain JSON parsing of the same file.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/scene_file.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
    HR_TYPE(Spinner, Behaviour)
  public:
    static void reflect(TypeBuilder<Spinner>& t) {
        t.field("speed", &Spinner::speed).field("next", &Spinner::next);
    }
    float speed = 1;
    float angle = 0;
    Ref<GameObject> next;
    void update() override { angle += speed * time().deltaTime(); }
};

// One frame of a world whose objects each carry one per-frame behaviour. Reported per
// behaviour: the loop, the liveness checks and the virtual call.
void BM_FrameOverheadPerBehaviour(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        w.createObject("o" + std::to_string(i))->addComponent<Spinner>();
    w.frame(1.0f / 60.0f); // starts
    for (auto _ : state)
        w.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
    // items_per_second inverted is the cost of one behaviour in one frame.
}
BENCHMARK(BM_FrameOverheadPerBehaviour)->Arg(10000)->Unit(benchmark::kMicrosecond);

std::string bigScene(int objects) {
    nlohmann::json doc;
    auto& list = doc["objects"] = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        nlohmann::json o = {{"id", "o" + std::to_string(i)},
                            {"name", "Box" + std::to_string(i)},
                            {"tag", i % 7 == 0 ? "env" : "Untagged"},
                            {"position", {i % 100, 0, i / 100}},
                            {"rotation", {0, i % 360, 0}}};
        nlohmann::json fields = {{"speed", 0.5 + i % 3}};
        if (i > 0) fields["next"] = {{"ref", "o" + std::to_string(i - 1)}};
        o["components"] = nlohmann::json::array({{{"type", "Spinner"}, {"fields", fields}}});
        list.push_back(o);
    }
    return doc.dump();
}

void BM_ParseSceneJsonOnly(benchmark::State& state) {
    const std::string text = bigScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseSceneJsonOnly)->Arg(5000)->Unit(benchmark::kMillisecond);

// Parse, build, resolve references and wake every object (awake/onEnable), then switch
// back to an empty scene outside the timing.
void BM_LoadScene(benchmark::State& state) {
    const std::string text = bigScene(static_cast<int>(state.range(0)));
    World w;
    w.types().add<Spinner>();
    for (auto _ : state) {
        std::string error = w.scenes().loadSceneFromText(text, "big");
        if (!error.empty()) state.SkipWithError(error.c_str());
        state.PauseTiming();
        w.scenes().loadSceneFromText(R"({"objects": []})", "empty");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
