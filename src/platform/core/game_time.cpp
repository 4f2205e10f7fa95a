#include "platform/core/game_time.h"

#include <algorithm>

namespace engine {

int GameTime::beginFrame(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    ++frameCount_;
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    deltaTime_ = suspended_ ? 0.0f : std::min(unscaledSeconds * timeScale_, kMaxFrameStep);
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s of accumulated float steps from losing a step.
    while (accumulator_ + 1e-7 >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

} // namespace engine
