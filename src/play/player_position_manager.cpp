/*
 * Puts the truck on the start marker of the level being played and keeps just that level's
 * objects. start queues playerPosition, which after 0.2 s calls setPlayerPosition for the static
 * currentLevel; the truck's level link can call setPlayerPosition again later. blockOut is
 * switched on in awake and off once the placement has run.
 */
#include "play/player_position_manager.h"

#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "play/game_manager.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

void PlayerPositionManager::reflect(engine::TypeBuilder<PlayerPositionManager>& t) {
    t.field("mGameManager", &PlayerPositionManager::mGameManager)
        .field("playerPositions", &PlayerPositionManager::playerPositions)
        .field("trailerOffset", &PlayerPositionManager::trailerOffset)
        .field("levelItems", &PlayerPositionManager::levelItems)
        .field("playerHolder", &PlayerPositionManager::playerHolder)
        .field("blockOut", &PlayerPositionManager::blockOut)
        .field("testing", &PlayerPositionManager::testing)
        .field("num", &PlayerPositionManager::num);
    t.op("playerPosition", &PlayerPositionManager::playerPosition)
        .op("setPlayerPosition", &PlayerPositionManager::setPlayerPosition)
        .op("showHideLevelItems", &PlayerPositionManager::showHideLevelItems);
}

void PlayerPositionManager::awake() {
    instance = this;
    // In testing, num replaces the chosen level, so code reading currentLevel after this awake
    // gets the test level.
    if (testing) currentLevel = num;
    if (blockOut) blockOut->setActive(true);
}

void PlayerPositionManager::start() {
    invoke("playerPosition", 0.2f);
}

void PlayerPositionManager::onDestroy() {
    // Another manager may have taken the slot already; it must not be cleared by this one going
    // away.
    if (instance.get() == this) instance.reset();
}

void PlayerPositionManager::playerPosition() {
    setPlayerPosition(currentLevel);
    // Repeated here because setPlayerPosition returns early when the marker or the rig is missing,
    // and places nothing when the level has no slot; blockOut would otherwise stay up.
    if (blockOut) blockOut->setActive(false);
}

// For level 1 of three markers, 0 and 2 are switched off and the holder's first child takes the
// position and rotation of marker 1.
void PlayerPositionManager::setPlayerPosition(int level) {
    for (int i = 0; i < static_cast<int>(playerPositions.size()); ++i) {
        engine::GameObject* marker = playerPositions[i].get();
        if (i != level) {
            if (marker) marker->setActive(false);
            continue;
        }
        if (!marker || !playerHolder) return;
        engine::Transform* rig = playerHolder->transform().child(0);
        if (!rig) return;
        rig->setPosition(marker->transform().position());
        rig->setRotation(marker->transform().rotation());
        // The truck stands on its marker: whatever it was doing before (a checkpoint reset
        // in full flight) it arrives at rest, and so does anything it carries or tows.
        for (engine::RigidBody* body :
             rig->gameObject().getComponentsInChildren<engine::RigidBody>(true)) {
            body->setVelocity(engine::Vec3(0.0f));
            body->setAngularVelocity(engine::Vec3(0.0f));
        }
        if (auto* tsm = TruckSwitchManager::instance.get()) tsm->activatetruck();
        showHideLevelItems(currentLevel);
        if (blockOut) blockOut->setActive(false);
    }
}

engine::GameObject* PlayerPositionManager::startMarker(int level) const {
    if (level < 0 || level >= static_cast<int>(playerPositions.size())) return nullptr;
    return playerPositions[level].get();
}

// Groups of other levels are destroyed, not hidden, so a later call cannot show them again.
void PlayerPositionManager::showHideLevelItems(int level) {
    for (int i = 0; i < static_cast<int>(levelItems.size()); ++i) {
        engine::GameObject* group = levelItems[i].get();
        if (!group) continue;
        if (i == level)
            group->setActive(true);
        else
            world().destroy(group);
    }
}

} // namespace game
