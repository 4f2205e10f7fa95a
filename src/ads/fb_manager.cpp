#include "ads/fb_manager.h"

#include <chrono>

#include "ads/ad_manager.h"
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
    if (localMidnight(Day, Month, Year, date)) releaseDate = date;
    totalTime = 1;
    ad = 1;
    if (AdManager* m = AdManager::Instance(world()); m && m->isFaceBookBanner) ShowBanner();
}

void FBManager::update() {
    totalTime -= time().deltaTime();
    if (totalTime >= 0) return;
    totalTime = 1;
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
    interstitialAd = audienceNetworkOf(world()).newInterstitial(InitID);
    interstitialAd->registerForAdInteraction(gameObject());
    engine::Log& l = log();
    auto& c = interstitialAd->callbacks;
    c.didLoad = [this, &l] {
        l.info("Interstitial ad loaded.");
        isLoaded = true;
        didClose = false;
        loadingInterstitial_ = false;
    };
    c.didFailWithError = [this, &l](const std::string& error) {
        l.info("Interstitial ad failed to load with error: " + error);
        isLoaded = false;
        loadingInterstitial_ = false;
    };
    c.willLogImpression = [&l] { l.info("Interstitial ad logged impression."); };
    c.didClick = [&l] { l.info("Interstitial ad clicked."); };
    c.didClose = [this, &l] {
        l.info("Interstitial ad did close.");
        didClose = true;
        if (interstitialAd) interstitialAd->dispose();
    };
    c.activityDestroyed = [this, &l] {
        if (didClose) return;
        l.info("Interstitial activity destroyed without being closed first.");
        l.info("Game should resume.");
    };
    loadingInterstitial_ = true;
    interstitialAd->loadAd();
}

void FBManager::LoadRewardedVideo() {
    if (!isRewardedUsed) return;
    rewardedVideoAd = audienceNetworkOf(world()).newRewardedVideo(RewardedID);
    rewardedVideoAd->registerForAdInteraction(gameObject());
    engine::Log& l = log();
    auto& c = rewardedVideoAd->callbacks;
    c.didLoad = [this, &l] {
        l.info("RewardedVideo ad loaded.");
        isLoadedRewarded = true;
        didCloseRewarded = false;
        loadingRewarded_ = false;
    };
    c.didFailWithError = [this, &l](const std::string& error) {
        l.info("RewardedVideo ad failed to load with error: " + error);
        isLoadedRewarded = false;
        loadingRewarded_ = false;
    };
    c.willLogImpression = [&l] { l.info("RewardedVideo ad logged impression."); };
    c.didClick = [&l] { l.info("RewardedVideo ad clicked."); };
    // The server's word on the reward is logged only: this network pays nothing.
    c.didSucceed = [&l] { l.info("Rewarded video ad validated by server"); };
    c.didFail = [&l] { l.info("Rewarded video ad not validated, or no response from server"); };
    c.didClose = [this, &l] {
        l.info("Rewarded video ad did close.");
        didCloseRewarded = true;
        if (rewardedVideoAd) rewardedVideoAd->dispose();
    };
    c.activityDestroyed = [this, &l] {
        if (didCloseRewarded) return;
        l.info("Rewarded video activity destroyed without being closed first.");
        l.info("Game should resume. User should not get a reward.");
    };
    loadingRewarded_ = true;
    rewardedVideoAd->loadAd();
}

bool FBManager::ShowInterstitial() {
    if (!isLoaded || !interstitialAd) {
        LoadInterstitial();
        return false;
    }
    const bool shown = interstitialAd->show();
    if (shown) isLoaded = false;
    return shown;
}

bool FBManager::ShowRewardedVideo() {
    if (!isLoadedRewarded || !rewardedVideoAd) {
        LoadRewardedVideo();
        return false;
    }
    const bool shown = rewardedVideoAd->show();
    if (shown) isLoadedRewarded = false;
    return shown;
}

void FBManager::ShowBanner() {
    if (adView) adView->dispose();
    AdManager* m = AdManager::Instance(world());
    const auto size = m ? m->fbBannerSize : AudienceBannerSize::BANNER_HEIGHT_50;
    adView = audienceNetworkOf(world()).newAdView(BannerID, size);
    adView->registerForAdInteraction(gameObject());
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
    return static_cast<long long>(now) >= releaseDate;
}

} // namespace game
