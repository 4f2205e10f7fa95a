// A world with the engine's widget, media and service types, showing one scene.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"

namespace demo {

/// Loads scenes/<scene>.json from `assetRoot` (the game's assets when empty); null with
/// `error` when the scene was refused.
std::unique_ptr<engine::World> makeDemoWorld(const std::string& scene, std::string& error,
                                             const std::string& assetRoot = "");

} // namespace demo
