// The shop's balances as the difficulty track changes them while a level runs: coins
// earned for each enemy, the first-time grant of level 1, grenades and health boxes used
// from the HUD. Every change is written through to the store at once, so the shop's own
// screens read the same values when they start.
#pragma once

namespace engine {
class World;
}

namespace game::ledger {

/// Adds coins to "TotalScore".
void purchasCoins(engine::World& world, float amount);
/// Takes coins when the balance covers them; otherwise changes nothing.
bool consumeCoins(engine::World& world, float amount);
/// Adds health boxes and charges 100 coins each when the balance covers it.
void purchaseHealthBoxes(engine::World& world, int amount);
/// Adds grenades and charges 100 coins each when the balance covers it.
void purchaseGernades(engine::World& world, int amount);
/// Uses health boxes / grenades when at least that many are owned.
bool consumeHealthBoxes(engine::World& world, int amount);
bool consumeGernades(engine::World& world, int amount);

int healthBoxes(engine::World& world);
int gernades(engine::World& world);
float coins(engine::World& world);

} // namespace game::ledger
