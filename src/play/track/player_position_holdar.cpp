/*
 * Prepares the world for the level number held in the store. awake switches on the equipped truck,
 * then moves it to the level's start point, shows the level's content and writes the table's
 * totals to EnemyCounter; start copies those totals into the remaining counts. The truck has to be
 * chosen before it is placed, because placement moves whatever ActiveTruck holds. Level 1 also
 * hands out starter items through StoreController.
 */
#include "play/track/player_position_holdar.h"

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"
#include "play/track/enemy_counter.h"
#include "shop/store_controller.h"

namespace game {

namespace {
// Row 0 belongs to level 1, and each pair is enemies, then tasks: level 4 reads {4, 2}, four
// enemies and two tasks.
constexpr PlacementRow kPlacement[] = {{3, 1}, {4, 1}, {5, 1}, {4, 2}, {6, 2},
                                       {7, 2}, {8, 2}, {8, 2}, {8, 2}, {10, 2}};

// Searches the world while the shared reference is empty, so the totals do not depend on that
// reference being filled first.
EnemyCounter* counterOf(engine::World& world) {
    if (EnemyCounter* c = EnemyCounter::_instance.get()) return c;
    return world.findObjectOfType<EnemyCounter>(true);
}
} // namespace

const PlacementRow* placementRow(int levelNumber) {
    // The upper bound follows the table's size, so a row added to the table is accepted without a
    // change here; 0 and 11 give null today.
    if (levelNumber < 1 || levelNumber > static_cast<int>(std::size(kPlacement))) return nullptr;
    return &kPlacement[levelNumber - 1];
}

void playerPositionHoldar::reflect(engine::TypeBuilder<playerPositionHoldar>& t) {
    t.field("PlayerCurrentPosIndex", &playerPositionHoldar::PlayerCurrentPosIndex)
        .field("Players", &playerPositionHoldar::Players)
        .field("PlayerPositions", &playerPositionHoldar::PlayerPositions)
        .field("LevelScontent", &playerPositionHoldar::LevelScontent)
        .field("ActiveTruck", &playerPositionHoldar::ActiveTruck);
    t.op("PlayerPosintingMethod", &playerPositionHoldar::PlayerPosintingMethod)
        .op("SetCurrentTruckOn", &playerPositionHoldar::SetCurrentTruckOn);
}

void playerPositionHoldar::awake() {
    // The level and the truck are the ones the player chose: the level number and the
    // equipped weapon are read first, then the chosen truck is placed.
    PlayerCurrentPosIndex = stored::getInt(world(), keys::LevelNumber);
    SetCurrentTruckOn();
    PlayerPosintingMethod();
}

// Relies on awake having written the totals already; the remaining counts begin equal to them.
void playerPositionHoldar::start() {
    if (EnemyCounter* c = counterOf(world())) {
        c->EnemiesLeft = c->TotalEnemies;
        c->TaskLeft = c->TaskTotal;
    }
}

void playerPositionHoldar::PlayerPosintingMethod() {
    const PlacementRow* row = placementRow(PlayerCurrentPosIndex);
    // A level outside the table changes nothing at all: no move, no content, no totals and no
    // grant.
    if (!row) return;
    const int i = PlayerCurrentPosIndex - 1;
    // A list that is too short, or an empty entry, skips only the move; the content and the totals
    // are still set.
    engine::GameObject* point =
        i < static_cast<int>(PlayerPositions.size()) ? PlayerPositions[i].get() : nullptr;
    if (engine::GameObject* truck = ActiveTruck.get(); truck && point) {
        truck->transform().setPosition(point->transform().position());
        truck->transform().setRotation(point->transform().rotation());
        // Clears the speed so that the truck does not carry earlier motion away from the start
        // point.
        if (auto* body = truck->getComponent<engine::RigidBody>()) body->setVelocity({0, 0, 0});
    }
    if (i < static_cast<int>(LevelScontent.size()))
        if (engine::GameObject* content = LevelScontent[i].get()) content->setActive(true);
    if (EnemyCounter* c = counterOf(world())) {
        c->TotalEnemies = row->totalEnemies;
        c->TaskTotal = row->taskTotal;
    }
    if (PlayerCurrentPosIndex == 1 && stored::getInt(world(), keys::PlayerLevel1Once) == 0) {
        // The grant and its flag are stored together: a kill in between can neither lose
        // the grant nor give it twice.
        engine::Prefs::Transaction grant(world().prefs());
        stored::setInt(world(), keys::PlayerLevel1Once, 1);
        // The grant goes through the normal purchase path, grenades first. A balance of 250 pays
        // 200 for the two grenades, and the remaining 50 cannot cover the health box, which is
        // added without charge.
        if (StoreController* store = StoreController::of(world())) {
            store->PurchaseGernades(kStarterGernades);
            store->PurchaseHealthBoxes(kStarterHealthBoxes);
        }
    }
}

void playerPositionHoldar::SetCurrentTruckOn() {
    if (Players.empty()) return;
    int s = stored::getInt(world(), keys::SlectedWeaponIndex);
    // An index the store should never hold (a damaged or foreign store) drives the first
    // truck rather than none.
    if (s < 0 || s >= static_cast<int>(Players.size())) s = 0;
    engine::GameObject* chosen = Players[s].get();
    for (const auto& p : Players) {
        engine::GameObject* o = p.get();
        if (!o) continue;
        if (o == chosen) {
            ActiveTruck = o;
            o->setActive(true);
        } else {
            o->setActive(false);
        }
    }
    // A chosen object without a VehicleController is still switched on and placed; only the
    // vehicle manager is not told of it.
    if (chosen)
        if (auto* v = chosen->getComponent<engine::VehicleController>())
            engine::VehicleManager::of(world()).setActivePlayerVehicle(v);
}

} // namespace game
