// A fingerprint of the game's state, so that two runs of the same seed, scene and script
// can be shown to be the same game frame for frame (and a player's bug report replayed).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class World;

/// Every live rigid body's name and pose, and every stored value with its kind, folded
/// into 64 bits (FNV-1a over their bytes, in a fixed order).
std::uint64_t stateHash(World& world);

/// Folds a sample into a running hash of a whole run.
std::uint64_t foldHash(std::uint64_t running, std::uint64_t sample);

/// 16 hex digits.
std::string hexHash(std::uint64_t hash);

} // namespace engine
