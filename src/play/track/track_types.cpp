/*
 * Enters the track's behaviours and its data asset into the type registry of one world.
 * Registration is per world, so it has to be repeated for each world that uses these types.
 */
#include "play/track/track_types.h"

#include "platform/core/world.h"
#include "play/track/armoured_truck.h"
#include "play/track/enemy.h"
#include "play/track/enemy_counter.h"
#include "play/track/gameplay_notifications.h"
#include "play/track/gameplay_ui_controller.h"
#include "play/track/helicopter.h"
#include "play/track/mine.h"
#include "play/track/mission_timer.h"
#include "play/track/player_position_holdar.h"
#include "play/track/radar.h"
#include "play/track/track_combat.h"
#include "play/track/type_writter.h"

namespace game {

void registerTrackTypes(engine::World& world) {
    auto& t = world.types();
    // The data asset goes through the same registry as the behaviours; a new track type needs its
    // own line in this list.
    t.add<TrackCombat>();
    t.add<TypeWritter>();
    t.add<Timer>();
    t.add<EnemyCounter>();
    t.add<GamePlayNotificationController>();
    t.add<RuntimeNotification>();
    t.add<START_ACTION>();
    t.add<GamePlayUIController>();
    t.add<playerPositionHoldar>();
    t.add<Helicopter>();
    t.add<ArmouredTruck>();
    t.add<Enemy>();
    t.add<Mine>();
    t.add<TaskPickup>();
    t.add<Radar>();
}

} // namespace game
