/*
 * Adds the mission component types to the world's type registry, the same types() that
 * reportLevelComplete searches by name. Each type is added once, by its C++ class, and the
 * function keeps no state of its own.
 */
#include "missions/missions_types.h"

#include "common/lookat.h"
#include "missions/arrow_cortine.h"
#include "missions/attachments.h"
#include "missions/bus_body.h"
#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "missions/cargo.h"
#include "missions/decorations.h"
#include "missions/guidance.h"
#include "missions/heavy_load.h"
#include "missions/passenger.h"
#include "missions/passenger_triggers.h"
#include "missions/traffic_controller.h"
#include "missions/transformer_point.h"
#include "platform/core/world.h"

namespace game {

// A new mission component needs its header included above and a line here. GameManager is not
// among these types, so reportLevelComplete returns false if nothing else has registered it.
void registerMissionTypes(engine::World& world) {
    auto& t = world.types();
    // Comes from the common headers, not the missions ones, but is registered along with them.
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
    t.add<transformerPoint>();
    t.add<com>();
    t.add<newCOMS>();
    t.add<controller>();
    t.add<arrowCortine>();
    t.add<Helper>();
    t.add<GuidanceTarget>();
    t.add<myParent>();
    t.add<iamchildof>();
    t.add<SnowManMove>();
    t.add<CameraRotate>();
    t.add<RotateAround>();
    t.add<HIDEME>();
    t.add<off_itself>();
    t.add<myHandController>();
}

} // namespace game
