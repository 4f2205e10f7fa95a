// A world with the engine's widget, media and service types, showing one scene.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"

namespace demo {

/// Loads scenes/<scene>.json; null with `error` when the scene was refused.
std::unique_ptr<engine::World> makeDemoWorld(const std::string& scene, std::string& error);

} // namespace demo
