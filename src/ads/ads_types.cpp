/*
 * Adds the ad component types to the world's type registry, which has to happen before anything
 * looks those types up there.
 */
#include "ads/ads_types.h"

#include "ads/ad_manager.h"
#include "ads/facebook_ads.h"
#include "ads/fb_manager.h"
#include "ads/game_ads.h"
#include "ads/my_start_app.h"
#include "platform/core/world.h"

namespace game {

void registerAdsTypes(engine::World& world) {
    auto& t = world.types();
    t.add<AdManager>();
    t.add<FBManager>();
    t.add<myStartApp>();
    t.add<FacebookADS>();
    t.add<Adtesting>();
    t.add<GameAds>();
}

} // namespace game
