// A readable snapshot of an object's subtree: names, active flags and widget state.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

/// {"name", "active", "activeSelf", "components": {Type: {state}}, "children": [...]}.
nlohmann::json dumpObject(const GameObject& object);

} // namespace engine
