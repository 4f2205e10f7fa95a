// One stored value of the preference store: its kind is the alternative it holds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

/// Same kind and same value; floats compare by bits so NaN equals itself and -0 differs from 0.
bool samePrefValue(const PrefValue& a, const PrefValue& b);

} // namespace engine
