// What the ads reach in the folders built on top of them: the rescue that a finished
// rewarded video pays (the rescue countdown, vehicle/) and the no-network panel
// (frontend/). Those folders fill the links in when they register their types; an empty
// link does nothing.
#pragma once

#include <functional>

namespace engine {
class World;
}

namespace game {

struct AdLinks {
    /// Runs the world's rescue countdown's reward (watch_btnclicked), when one exists.
    std::function<void(engine::World&)> rescue;
    /// Opens the world's no-network panel (which pauses the game), when one exists.
    std::function<void(engine::World&)> showNoNetwork;
};

inline AdLinks adLinks;

} // namespace game
