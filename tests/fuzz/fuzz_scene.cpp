// Scene and prefab files as a modder could write them: loading any text either builds the
// scene or refuses it with a message; nothing crashes, hangs or trips a sanitizer. A frame
// runs on what loaded, so its behaviours wake and start too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::GameWorld game;
    engine::World& w = *game.world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (w.scenes().loadSceneFromText(text, "fuzzed").empty()) w.frame(1.0f / 60.0f);
    w.scenes().loadSceneFromText(R"({"objects": []})", "empty");
    w.frame(1.0f / 60.0f);
    return 0;
}
