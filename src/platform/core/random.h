// Seedable random numbers: the game's only source of chance, so a seed replays a run.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint32_t seed = 12345) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    /// empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);

  private:
    std::mt19937 gen_;
};

} // namespace engine
