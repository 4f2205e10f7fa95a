// What the level asks of the player next, for the radar and the bot.
#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

/// The next task to head for: a task object open to be picked up, a task target still
/// standing, or the helicopter waiting; null when there is none (yet).
engine::GameObject* nextTaskObject(engine::World& world);

} // namespace game
