#include "missions/missions_types.h"

#include "missions/bus_body.h"
#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "missions/cargo.h"
#include "missions/lookat.h"
#include "missions/passenger.h"
#include "missions/passenger_triggers.h"
#include "platform/core/world.h"

namespace game {

void registerMissionTypes(engine::World& world) {
    auto& t = world.types();
    t.add<lookat>();
    t.add<busBody>();
    t.add<myWayPoints>();
    t.add<manController>();
    t.add<walkCycle>();
    t.add<parkManager>();
    t.add<gateManager>();
    t.add<busFinderIncomplete>();
    t.add<pleaseSit>();
    t.add<indexChanger>();
    t.add<dropIndexChanger>();
    t.add<droped>();
    t.add<cargoManager>();
    t.add<cargoLoad>();
    t.add<parachuitcontroller>();
    t.add<off_parachut>();
}

} // namespace game
