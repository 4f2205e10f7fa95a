#include "missions/missions_types.h"

#include "common/lookat.h"
#include "missions/arrow_cortine.h"
#include "missions/attachments.h"
#include "missions/decorations.h"
#include "missions/guidance.h"
#include "missions/heavy_load.h"
#include "missions/traffic_controller.h"
#include "missions/transformer_point.h"
#include "platform/core/world.h"

namespace game {

void registerMissionTypes(engine::World& world) {
    auto& types = world.types();
    types.add<lookat>();
    types.add<transformerPoint>();
    types.add<com>();
    types.add<newCOMS>();
    types.add<controller>();
    types.add<arrowCortine>();
    types.add<Helper>();
    types.add<GuidanceTarget>();
    types.add<myParent>();
    types.add<iamchildof>();
    types.add<SnowManMove>();
    types.add<CameraRotate>();
    types.add<RotateAround>();
    types.add<HIDEME>();
    types.add<off_itself>();
    types.add<myHandController>();
}

} // namespace game
