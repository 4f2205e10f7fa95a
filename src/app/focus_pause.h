// Pausing a running level when the game window loses focus.
#pragma once

namespace engine {
class World;
}

namespace app {
/// Opens the pause panel if a level is being played and no panel is up.
void pauseForFocusLoss(engine::World& world);
} // namespace app
