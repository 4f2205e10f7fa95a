/*
 * Reads one number from a tuning table; index 9 in eight entries gives the last.
 */
#include "play/track/track_combat.h"

#include <algorithm>

namespace game {

float TrackCombat::at(const std::vector<float>& values, int i, float fallback) {
    if (values.empty()) return fallback;
    return values[std::clamp<int>(i, 0, static_cast<int>(values.size()) - 1)];
}

} // namespace game
