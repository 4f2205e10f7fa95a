// Registers the UI widget types with a world and adds its UiSystem.
#pragma once

namespace engine {
class World;
void registerUiTypes(World& world);
} // namespace engine
