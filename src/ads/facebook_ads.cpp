/*
 * Runs three Audience Network placements from one scene object kept across scene loads, and gives
 * a panel of test buttons their way into it. The wrapper's buttons go through Instance, which
 * finds the object and calls initialize before returning it, so a press first requests loads and
 * then does its own action. Full-screen loads go through loadAudienceAd, which is handed the ad
 * pointer and its flags, and the show methods decide from those same members. The other buttons
 * just pass a number to AdManager.
 */
#include "ads/facebook_ads.h"

#include "ads/ad_manager.h"
#include "ads/audience_full_screen.h"
#include "platform/core/world.h"

namespace game {

using namespace engine::ads;

void FacebookADS::reflect(engine::TypeBuilder<FacebookADS>& t) {
    t.field("FacebookBannerId", &FacebookADS::FacebookBannerId)
        .field("FacebookInterstitialId", &FacebookADS::FacebookInterstitialId)
        .field("FacebookBannerShow", &FacebookADS::FacebookBannerShow)
        .field("_FacebookBannerPosition", &FacebookADS::_FacebookBannerPosition);
    t.op("Facebook_Banner_Ads_Load", &FacebookADS::Facebook_Banner_Ads_Load)
        .op("Facebook_Interstitial_Ads_Initialize",
            &FacebookADS::Facebook_Interstitial_Ads_Initialize)
        .op("Facebook_Interstitial_Ads_Show", &FacebookADS::Facebook_Interstitial_Ads_Show)
        .op("Facebook_Rewarded_Ads_Initialize", &FacebookADS::Facebook_Rewarded_Ads_Initialize)
        .op("Facebook_Show_Ads_Rewarded", &FacebookADS::Facebook_Show_Ads_Rewarded)
        .op("Facebook_distroy_Ads_Banner", &FacebookADS::Facebook_distroy_Ads_Banner);
}

FacebookADS::~FacebookADS() = default;

FacebookADS* FacebookADS::Instance(engine::World& world) {
    FacebookADS* f = _instance.get();
    // The registration is static and so shared by all worlds, while an object belongs to one. An
    // instance from another world therefore counts as none, and the search runs again in the world
    // asked for.
    if (!f || &f->world() != &world) {
        f = world.findObjectOfType<FacebookADS>();
        if (!f) return nullptr;
        _instance = f;
    }
    f->initialize();
    return f;
}

void FacebookADS::awake() {
    FacebookADS* live = _instance.get();
    // Only a second wrapper in the same world gives way; one registered in another world is
    // replaced by this one. Returning here keeps the duplicate from requesting ads or taking over
    // the registration.
    if (live && live != this && &live->world() == &world()) {
        world().destroy(gameObject());
        return;
    }
    _instance = this;
    initialize();
    world().dontDestroyOnLoad(&transform().root()->gameObject());
}

void FacebookADS::onDestroy() {
    if (interstitialAd) interstitialAd->dispose();
    if (rewardedVideoAd) rewardedVideoAd->dispose();
    if (adView) adView->dispose();
    // A duplicate turned away in awake is torn down as well, so the registration is cleared only
    // by the object that holds it.
    if (_instance.get() == this) _instance.reset();
}

void FacebookADS::initialize() {
    if (FacebookBannerShow) LoadBanner(_FacebookBannerPosition);
    LoadInterstitial();
    LoadRewardedVideo();
}

void FacebookADS::Facebook_Interstitial_Ads_Show() {
    // The show comes first so that it uses the ad already held. It does nothing when none is
    // ready, and the load is requested either way, so a press with nothing loaded still asks for
    // an ad.
    ShowInterstitial();
    LoadInterstitial();
}

void FacebookADS::Facebook_Show_Ads_Rewarded() {
    ShowRewardedVideo();
    LoadRewardedVideo();
}

void FacebookADS::Facebook_distroy_Ads_Banner() {
    // The pointer is emptied after disposal, so a second call skips this block and LoadBanner or
    // onDestroy will not dispose the same view again. The log line is written even when there was
    // no banner.
    if (adView) {
        adView->dispose();
        adView.reset();
    }
    log().info("AdViewTest was destroyed!");
}

void FacebookADS::LoadBanner(AudiencePosition position) {
    if (adView) adView->dispose();
    adView = audienceNetworkOf(world()).newAdView(FacebookBannerId,
                                                  AudienceBannerSize::BANNER_HEIGHT_50);
    currentAdViewPosition = AudiencePosition::CUSTOM;
    adView->registerForAdInteraction(gameObject());
    auto* view = adView.get();
    // Set before loadAd, so a load that finishes at once still finds it. The callback is held by
    // the view it points to and does not touch the wrapper. The position is copied, so a later
    // change to _FacebookBannerPosition counts only from the next LoadBanner.
    adView->callbacks.didLoad = [view, position] {
        view->show(100.0f);
        view->show(position);
    };
    adView->loadAd();
}

void FacebookADS::LoadInterstitial() {
    // A failed load leaves the flag as it was, and a closed ad is left to the network.
    loadAudienceAd(AudienceAdKind::Interstitial, FacebookInterstitialId, *this,
                   {interstitialAd, isLoaded, didClose, nullptr, false, false});
}

void FacebookADS::ShowInterstitial() {
    if (!isLoaded || !interstitialAd) return;
    interstitialAd->show();
    // One load allows one show: with the flag down, further calls return early until a load raises
    // it again.
    isLoaded = false;
}

void FacebookADS::LoadRewardedVideo() {
    // This wrapper has no rewarded placement of its own: it asks for the interstitial's.
    loadAudienceAd(AudienceAdKind::RewardedVideo, FacebookInterstitialId, *this,
                   {rewardedVideoAd, isLoadedrewarded, didCloserewarded, nullptr, false, false});
}

void FacebookADS::ShowRewardedVideo() {
    if (!isRewardedUsed || !isLoadedrewarded || !rewardedVideoAd) return;
    rewardedVideoAd->show();
    isLoadedrewarded = false;
}

void Adtesting::reflect(engine::TypeBuilder<Adtesting>& t) {
    t.op("showAdmobInit", &Adtesting::showAdmobInit)
        .op("showvidInit", &Adtesting::showvidInit)
        .op("showvidReward", &Adtesting::showvidReward)
        .op("showchartboostInit", &Adtesting::showchartboostInit)
        .op("showchartboostreward", &Adtesting::showchartboostreward)
        .op("FBINT", &Adtesting::FBINT)
        .op("FBREWADED", &Adtesting::FBREWADED)
        .op("BANNERshow", &Adtesting::BANNERshow)
        .op("BannerDis", &Adtesting::BannerDis);
}

// The panel's first five buttons arrive here with ids 0 to 4; showvidReward, for example, ends up
// as AdManager::ask(world(), 2).
void Adtesting::sequence(int id) {
    AdManager::ask(world(), id);
}

void Adtesting::FBINT() {
    if (FacebookADS* f = FacebookADS::Instance(world())) f->Facebook_Interstitial_Ads_Show();
}

void Adtesting::FBREWADED() {
    if (FacebookADS* f = FacebookADS::Instance(world())) f->Facebook_Show_Ads_Rewarded();
}

void Adtesting::BANNERshow() {
    if (FacebookADS* f = FacebookADS::Instance(world())) f->Facebook_Banner_Ads_Load();
}

void Adtesting::BannerDis() {
    // When FacebookBannerShow is set, Instance has just created a new banner through initialize.
    // The destroy call then disposes that one, so the press still ends with no banner.
    if (FacebookADS* f = FacebookADS::Instance(world())) f->Facebook_distroy_Ads_Banner();
}

} // namespace game
