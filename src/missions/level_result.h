// Reaching the gameplay controller from a mission piece. The controller sits in a library
// above this one, so the win goes through its bindable operation, as a button's would.
#pragma once

namespace engine {
class World;
}

namespace game {

/// Calls the gameplay controller's levelComplete; false when the scene has none.
bool reportLevelComplete(engine::World& world);

} // namespace game
