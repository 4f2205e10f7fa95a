// Object paths as scripts and tools write them:
//   Canvas/PausePanel/Resume     a slash path from a scene root (inactive objects too)
//   @GameManager                 the object of the first live GameManager
//   @GameManager.pauseMenu       the object held in that field of it
//   @LevelLockManager.levelButtons[3]/Lock   an element of a list field, then a child path
#pragma once

#include <string>

namespace engine {

class GameObject;
class World;

/// The object a path names, or null with `error` saying which part failed.
GameObject* resolveObjectPath(World& world, const std::string& path, std::string& error);

} // namespace engine
