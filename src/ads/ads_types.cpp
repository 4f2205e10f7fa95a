#include "ads/ads_types.h"

#include "ads/ad_manager.h"
#include "platform/core/world.h"

namespace game {

void registerAdsTypes(engine::World& world) {
    world.types().add<AdManager>();
}

} // namespace game
