// The difficulty track's numbers: what each weapon index does on the truck's turret and
// how difficulty changes enemy toughness and the mission timer's margin. Data, loaded
// from assets/data/track_combat.json.
#pragma once

#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"

namespace game {

class TrackCombat : public engine::DataAsset {
    HR_TYPE(TrackCombat, engine::DataAsset)

  public:
    static void reflect(engine::TypeBuilder<TrackCombat>& t) {
        t.field("weaponDamage", &TrackCombat::weaponDamage)
            .field("weaponShotsPerSecond", &TrackCombat::weaponShotsPerSecond)
            .field("weaponRangeMetres", &TrackCombat::weaponRangeMetres)
            .field("enemyToughness", &TrackCombat::enemyToughness)
            .field("timerMargin", &TrackCombat::timerMargin);
    }

    /// By weapon index 0 … 7: damage per shot, shots per second, reach in metres.
    std::vector<float> weaponDamage;
    std::vector<float> weaponShotsPerSecond;
    std::vector<float> weaponRangeMetres;
    /// By difficulty 0 easy, 1 medium, 2 hard: enemy health multiplier, and the factor
    /// on the mission timer's seconds.
    std::vector<float> enemyToughness;
    std::vector<float> timerMargin;

    /// Entry `i` of `values`, or the nearest entry for an index out of range (a store
    /// written by a newer or damaged game still plays), or `fallback` when empty.
    static float at(const std::vector<float>& values, int i, float fallback);
};

} // namespace game
