/*
 * Chooses the promotion picture on display and opens the link that belongs to it. ShowRandomAds
 * writes GameIndex and DownloadBtnClick reads it, so AllGamesURL must list its links in the order
 * of AllAdsTextures.
 */
#include "ads/game_ads.h"

#include "ads/ad_links.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"

namespace game {

void GameAds::reflect(engine::TypeBuilder<GameAds>& t) {
    t.field("AllAdsTextures", &GameAds::AllAdsTextures)
        .field("AllGamesURL", &GameAds::AllGamesURL)
        .field("GameIndex", &GameAds::GameIndex)
        .field("RandomMode", &GameAds::RandomMode);
    t.op("ShowRandomAds", &GameAds::ShowRandomAds)
        .op("DownloadBtnClick", &GameAds::DownloadBtnClick);
}

void GameAds::start() {
    Ad = gameObject()->getComponent<engine::Image>();
    // This is the last valid index, not a count: three pictures give 2, and an empty list gives
    // -1, which ShowRandomAds turns away. It is taken once, so the list must be filled before
    // start.
    TotalAds = static_cast<int>(AllAdsTextures.size()) - 1;
    if (RandomMode)
        ShowRandomAds();
    else
        invokeRepeating("ShowRandomAds", kRotationSeconds, kRotationSeconds);
}

void GameAds::ShowRandomAds() {
    if (TotalAds < 0) return; // no pictures to show
    if (RandomMode)
        GameIndex = random().range(0, TotalAds + 1);
    else
        GameIndex = GameIndex < TotalAds ? GameIndex + 1 : 0;
    if (Ad) Ad->sprite = AllAdsTextures[static_cast<std::size_t>(GameIndex)];
}

void GameAds::DownloadBtnClick() {
    if (!engine::servicesOf(world()).internetReachable()) {
        if (adLinks.showNoNetwork) adLinks.showNoNetwork(world());
        return;
    }
    // The link list can be shorter than the picture list. The check precedes the cast because a
    // negative index would turn into a huge unsigned one.
    if (GameIndex < 0 || GameIndex >= static_cast<int>(AllGamesURL.size())) {
        log().warning("GameAds: no link for picture " + std::to_string(GameIndex));
        return;
    }
    engine::servicesOf(world()).openUrl(AllGamesURL[static_cast<std::size_t>(GameIndex)]);
}

} // namespace game
