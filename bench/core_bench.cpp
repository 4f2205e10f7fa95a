// Engine core costs: the per-frame overhead of behaviours, and scene loading beside
// plain JSON parsing of the same file.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// 10,000 moving objects, as flat roots or as chains `depth` deep (every object moves
// and its world pose is read, as a frame of physics sync and drawing does). Reported per
// object; the chains should cost about what the flat objects do.
void BM_MovingObjectsWorldPose(benchmark::State& state) {
    World w;
    const int depth = static_cast<int>(state.range(0));
    constexpr int kObjects = 10000;
    std::vector<Transform*> all;
    Transform* parent = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        if (depth <= 1 || i % depth == 0) parent = nullptr;
        GameObject* o = w.createObject("o", parent);
        o->transform().setLocalPosition(Vec3(0.1f, 0, 0));
        o->transform().setLocalEulerAngles(Vec3(0, 1, 0));
        all.push_back(&o->transform());
        parent = &o->transform();
    }
    float t = 0;
    for (auto _ : state) {
        t += 0.001f;
        for (Transform* tr : all)
            tr->setLocalPosition(Vec3(0.1f, t, 0));
        Vec3 sum(0);
        for (Transform* tr : all)
            sum += tr->position();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    state.SetLabel(depth <= 1 ? std::string("flat") : std::to_string(depth) + "-deep chains");
}
BENCHMARK(BM_MovingObjectsWorldPose)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Marker : public Behaviour {
    HR_TYPE(Marker, Behaviour)
  public:
    static void reflect(TypeBuilder<Marker>&) {}
};

// Finding every live component of one type among 3,000 objects (a county's worth), of
// which 20 carry it, into a list kept between calls.
void BM_FindObjectsOfType(benchmark::State& state) {
    World w;
    for (int i = 0; i < 3000; ++i) {
        GameObject* o = w.createObject("o" + std::to_string(i));
        o->addComponent<Spinner>();
        if (i % 150 == 0) o->addComponent<Marker>();
    }
    for (auto _ : state) {
        auto found = w.findObjectsOfType<Marker>();
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_FindObjectsOfType)->Unit(benchmark::kNanosecond);

// Finding by name and by tag among the same 3,000 objects.
void BM_FindByNameAndTag(benchmark::State& state) {
    World w;
    for (int i = 0; i < 3000; ++i) {
        GameObject* o = w.createObject("o" + std::to_string(i));
        if (i == 2900) o->setTag("Player");
    }
    const std::string name = "o2950", tag = "Player";
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.find(name));
        benchmark::DoNotOptimize(w.findWithTag(tag));
    }
}
BENCHMARK(BM_FindByNameAndTag)->Unit(benchmark::kNanosecond);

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
