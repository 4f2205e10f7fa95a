// Data assets (level data and the like) as files in the asset folder: any bytes either load
// as the asset or are refused with a message.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_world.h"
#include "play/game_korvan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::GameWorld game(fuzz::GameWorld::OwnAssets);
    engine::World& w = *game.world;
    {
        std::ofstream out(game.assetDir + "/data/fuzzed.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    w.assets().setRoot(game.assetDir); // drops the cache: the file is read again
    std::string error;
    auto asset = w.assets().load<game::gameKorvan>("data/fuzzed.json", &error);
    if (!asset && error.empty()) __builtin_trap(); // a refusal always says why
    return 0;
}
