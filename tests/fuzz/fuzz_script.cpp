// Headless test scripts: the parser and the driver take any text; a line either runs or
// fails with "expected ..., got ...". Waits are kept short so each input runs quickly.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/bot_command.h"
#include "fuzz_world.h"
#include "platform/core/option_parser.h"
#include "platform/headless/script.h"
#include "platform/headless/script_runner.h"

namespace {
// Lines that would run for long (frames 100000, wait 3600) test nothing new per frame.
bool quick(const engine::ScriptLine& line) {
    for (const auto& word : line.words) {
        float v = 0;
        if (engine::parseFiniteNumber(word, v) && v > 20) return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::GameWorld game;
    engine::World& w = *game.world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptLine> lines;
    std::string error;
    if (!engine::parseScript(text, lines, error)) {
        if (error.rfind("script:", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!w.scenes().loadSceneNow("splash").empty()) __builtin_trap();
    std::ostringstream out, err;
    engine::ScriptRunner runner(w, 0.25f, out);
    app::addBotCommand(runner);
    for (const auto& line : lines) {
        if (!quick(line)) continue;
        if (!runner.runLine(line).empty()) break;
    }
    return 0;
}
