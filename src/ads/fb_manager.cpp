/*
 * Keeps full-screen ads loaded in advance so that a show request can be answered at once. awake
 * requests the first loads, update asks again for an ad that is neither loaded nor on its way, and
 * both show methods share showLoaded, which either uses up the loaded ad or starts a load.
 * loadAudienceAd is handed this object's pointers and flags, so the poll and the show methods work
 * from the same state. The banner and the release date check stand apart from this cycle.
 */
#include "ads/fb_manager.h"

#include <chrono>

#include "ads/ad_manager.h"
#include "ads/audience_full_screen.h"
#include "platform/core/world.h"

namespace game {

using namespace engine::ads;

void FBManager::reflect(engine::TypeBuilder<FBManager>& t) {
    t.field("BannerID", &FBManager::BannerID)
        .field("InitID", &FBManager::InitID)
        .field("NativeID", &FBManager::NativeID)
        .field("NativeBannerID", &FBManager::NativeBannerID)
        .field("isRewardedUsed", &FBManager::isRewardedUsed)
        .field("RewardedID", &FBManager::RewardedID)
        .field("Day", &FBManager::Day)
        .field("Month", &FBManager::Month)
        .field("Year", &FBManager::Year);
    t.op("LoadInterstitial", &FBManager::LoadInterstitial)
        .op("LoadRewardedVideo", &FBManager::LoadRewardedVideo)
        .op("ShowBanner", &FBManager::ShowBanner)
        .op("HideBanner", &FBManager::HideBanner);
}

FBManager::~FBManager() = default;

FBManager* FBManager::Instance(engine::World& world) {
    FBManager* f = _instance.get();
    if (f && &f->world() == &world) return f;
    // A caller may come before the adapter's own awake, so an object found here is registered and
    // made to survive scene loads at once, as awake would do.
    f = world.findObjectOfType<FBManager>();
    if (!f) return nullptr;
    _instance = f;
    world.dontDestroyOnLoad(&f->transform().root()->gameObject());
    return f;
}

void FBManager::awake() {
    ad = 1;
    totalTime = 1;
    FBManager* live = _instance.get();
    if (!live || &live->world() != &world()) {
        _instance = this;
        world().dontDestroyOnLoad(&transform().root()->gameObject());
    }
    LoadInterstitial();
    if (isRewardedUsed) LoadRewardedVideo();
}

void FBManager::start() {
    _instance = this;
    long long date = 0;
    // releaseDate is replaced only when localMidnight accepts the day, month and year. After a
    // refused date it keeps its initial 0, and ShowAdsForTimeCheck then answers true for any
    // present-day clock.
    if (localMidnight(Day, Month, Year, date)) releaseDate = date;
    totalTime = 1;
    ad = 1;
    if (AdManager* m = AdManager::Instance(world()); m && m->isFaceBookBanner) ShowBanner();
}

void FBManager::update() {
    // A countdown in game time: with frames of 0.25 s it goes 0.75, 0.5, 0.25, 0 and polls on the
    // fifth frame, at -0.25. It restarts from 1 whatever the overshoot, so a single 3 s frame
    // causes one poll, not three.
    totalTime -= time().deltaTime();
    if (totalTime >= 0) return;
    totalTime = 1;
    // A successful show lowers isLoaded, so this is also where the replacement for a shown ad gets
    // requested.
    if (!isLoaded && !loadingInterstitial_) LoadInterstitial();
    if (isRewardedUsed && !isLoadedRewarded && !loadingRewarded_) LoadRewardedVideo();
}

void FBManager::onDestroy() {
    if (interstitialAd) interstitialAd->dispose();
    if (rewardedVideoAd) rewardedVideoAd->dispose();
    if (adView) adView->dispose();
    if (_instance.get() == this) _instance.reset();
}

void FBManager::LoadInterstitial() {
    // The address of loadingInterstitial_ goes along so that update can tell a load under way from
    // one that has ended without an ad.
    loadAudienceAd(AudienceAdKind::Interstitial, InitID, *this,
                   {interstitialAd, isLoaded, didClose, &loadingInterstitial_});
}

void FBManager::LoadRewardedVideo() {
    if (!isRewardedUsed) return;
    loadAudienceAd(AudienceAdKind::RewardedVideo, RewardedID, *this,
                   {rewardedVideoAd, isLoadedRewarded, didCloseRewarded, &loadingRewarded_});
}

// loaded is a reference, so clearing it changes the member that update polls. The load method is
// passed as a member pointer, which lets one body serve both kinds of ad.
bool FBManager::showLoaded(std::unique_ptr<AudienceFullScreenAd>& ad, bool& loaded,
                           void (FBManager::*load)()) {
    if (!loaded || !ad) {
        (this->*load)();
        return false;
    }
    const bool shown = ad->show();
    // A refused show leaves the flag up, so the same ad is offered on the next request and the
    // poll does not load over it.
    if (shown) loaded = false;
    return shown;
}

bool FBManager::ShowInterstitial() {
    return showLoaded(interstitialAd, isLoaded, &FBManager::LoadInterstitial);
}

bool FBManager::ShowRewardedVideo() {
    // With isRewardedUsed off and no video held, showLoaded calls LoadRewardedVideo, which returns
    // at once, so the answer is false and no load starts.
    return showLoaded(rewardedVideoAd, isLoadedRewarded, &FBManager::LoadRewardedVideo);
}

void FBManager::ShowBanner() {
    if (adView) adView->dispose();
    AdManager* m = AdManager::Instance(world());
    const auto size = m ? m->fbBannerSize : AudienceBannerSize::BANNER_HEIGHT_50;
    adView = audienceNetworkOf(world()).newAdView(BannerID, size);
    adView->registerForAdInteraction(gameObject());
    // The callbacks capture the log and the view rather than this, so they do not reach back into
    // the adapter's members.
    engine::Log& l = log();
    auto* view = adView.get();
    adView->callbacks.didLoad = [view] { view->show(100.0f); };
    adView->callbacks.didFailWithError = [&l](const std::string& error) {
        l.info("Banner failed to load with error: " + error);
    };
    adView->callbacks.willLogImpression = [&l] { l.info("Banner logged impression."); };
    adView->callbacks.didClick = [&l] { l.info("Banner clicked."); };
    adView->loadAd();
}

void FBManager::HideBanner() {
    if (adView) {
        adView->dispose();
        adView.reset();
    }
    log().info("AdViewTest was destroyed!");
}

bool FBManager::ShowAdsForTimeCheck() const {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The release second itself counts: with releaseDate 1000, a clock at 999 gives false and 1000
    // gives true.
    return static_cast<long long>(now) >= releaseDate;
}

} // namespace game
