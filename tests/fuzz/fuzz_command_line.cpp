// The game's command line: any words either parse or give one message (the game then
// exits 2); an accepted line holds values in their ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Words are separated by newlines; at most a few dozen.
    std::vector<std::string> words{"haulroad"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < 40; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    app::CommandLine cl;
    std::string error;
    const bool ok = app::parseCommandLine(static_cast<int>(words.size()), argv.data(), cl, error);
    if (ok != error.empty()) __builtin_trap();
    // A size is either not given (0 x 0: the window's last size) or a usable one.
    const bool sizeOk = (cl.width == 0 && cl.height == 0) || (cl.width >= 320 && cl.height >= 240);
    if (ok &&
        (!(cl.frameStepSeconds >= 1e-4f && cl.frameStepSeconds <= 1) || cl.frames < 0 || !sizeOk))
        __builtin_trap();
    return 0;
}
