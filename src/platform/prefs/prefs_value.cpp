/*
 * Tells whether two values match in kind and content, which lets set() skip writes that would
 * change nothing.
 */
#include "platform/prefs/prefs_value.h"

#include <bit>

namespace engine {

bool samePrefValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

} // namespace engine
