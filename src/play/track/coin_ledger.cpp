/*
 * Works out each balance change from the stored value and writes the result straight back, keeping
 * no copy in memory. The consume functions return false when the balance is too small, and the
 * purchase functions charge through consumeCoins.
 */
#include "play/track/coin_ledger.h"

#include <algorithm>
#include <climits>

#include "common/saved_progress.h"
#include "common/stored.h"

namespace game::ledger {

namespace {
constexpr float kCoinsPerItem = 100;

int addCount(int owned, int amount) {
    // A count never wraps round into the negative, whatever was stored before.
    const long long sum = static_cast<long long>(owned) + amount;
    // The sum is made in 64 bits before clamping: INT_MAX plus 5 stays INT_MAX, and 3 plus -5
    // gives 0.
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}
} // namespace

float coins(engine::World& world) {
    return stored::getFloat(world, keys::TotalScore);
}
int healthBoxes(engine::World& world) {
    return stored::getInt(world, keys::HealthBoxes);
}
int gernades(engine::World& world) {
    return stored::getInt(world, keys::TotalGernades);
}

void purchasCoins(engine::World& world, float amount) {
    stored::setFloat(world, keys::TotalScore, coins(world) + amount);
}

bool consumeCoins(engine::World& world, float amount) {
    const float balance = coins(world);
    // Spending the exact balance is allowed: 300 from 300 leaves 0 and returns true.
    if (balance - amount < 0) return false;
    stored::setFloat(world, keys::TotalScore, balance - amount);
    return true;
}

void purchaseHealthBoxes(engine::World& world, int amount) {
    const int owned = addCount(healthBoxes(world), amount);
    // Three boxes ask for 300 coins.
    consumeCoins(world, static_cast<float>(amount) * kCoinsPerItem);
    stored::setInt(world, keys::HealthBoxes, owned);
}

void purchaseGernades(engine::World& world, int amount) {
    consumeCoins(world, static_cast<float>(amount) * kCoinsPerItem);
    stored::setInt(world, keys::TotalGernades, addCount(gernades(world), amount));
}

bool consumeHealthBoxes(engine::World& world, int amount) {
    const int owned = healthBoxes(world);
    if (owned - amount < 0) return false;
    stored::setInt(world, keys::HealthBoxes, owned - amount);
    return true;
}

// Writes the count back in both cases; when too few are owned, the value written is the one just
// read.
bool consumeGernades(engine::World& world, int amount) {
    int owned = gernades(world);
    const bool enough = owned - amount >= 0;
    if (enough) owned -= amount;
    stored::setInt(world, keys::TotalGernades, owned);
    return enough;
}

} // namespace game::ledger
