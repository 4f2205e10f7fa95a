#include "platform/ads/startapp.h"

#include "platform/ads/ad_platform.h"

namespace engine::ads {

namespace {

constexpr const char* kStartAppNetwork = "startapp";

class OfflineStartAppInterstitial : public StartAppInterstitial {
  public:
    explicit OfflineStartAppInterstitial(AdPlatform& p) : platform_(p) {}
    // The ad's callbacks hold a raw this pointer, so the ad is disposed before this object goes
    // away.
    ~OfflineStartAppInterstitial() override {
        if (ad_) ad_->dispose();
    }
    void loadAd(StartAppAdType type) override {
        // A load asked for while the ad is on screen is ignored, so the running ad keeps its
        // callbacks. In any other state the old ad is disposed and replaced, and isReady answers
        // for the new one.
        if (ad_ && ad_->state() == StandInAd::State::Showing) return;
        if (ad_) ad_->dispose();
        ad_ = platform_.newAd(kStartAppNetwork, type == StartAppAdType::Rewarded
                                                    ? AdKind::RewardedVideo
                                                    : AdKind::Interstitial);
        // The handlers are looked up when the event arrives, so adLoaded and videoCompleted may be
        // assigned after loadAd. Both callbacks are in place before load() starts.
        ad_->callbacks.loaded = [this] { fire(adLoaded); };
        ad_->callbacks.completed = [this] { fire(videoCompleted); };
        ad_->load();
    }
    bool isReady() const override { return ad_ && ad_->isLoaded(); }
    // Does nothing before the first loadAd. The tag is ignored.
    void showAd(const std::string&) override {
        if (ad_) ad_->show();
    }

  private:
    AdPlatform& platform_;
    std::shared_ptr<StandInAd> ad_;
};

class OfflineStartAppBanner : public StartAppBanner {
  public:
    explicit OfflineStartAppBanner(AdPlatform& p) : platform_(p) {}
    ~OfflineStartAppBanner() override {
        if (banner_) banner_->dispose();
    }
    void showInPosition(StartAppBannerPosition position, const std::string&) override {
        const auto edge = position == StartAppBannerPosition::Top ? StandInBanner::Edge::Top
                                                                  : StandInBanner::Edge::Bottom;
        // The banner is created and loaded once. Later calls, also after hideBanner, move the same
        // banner to the asked edge and show it again.
        if (!banner_) {
            banner_ = platform_.newBanner(kStartAppNetwork, {320, 50}, edge);
            banner_->load();
        }
        banner_->setEdge(edge);
        banner_->show();
    }
    void hideBanner() override {
        if (banner_) banner_->hide();
    }

  private:
    AdPlatform& platform_;
    std::shared_ptr<StandInBanner> banner_;
};

class OfflineStartApp : public StartAppSdk, public System {
  public:
    explicit OfflineStartApp(World& world) : world_(world) {}
    std::unique_ptr<StartAppInterstitial> createInterstitial() override {
        return std::make_unique<OfflineStartAppInterstitial>(adPlatformOf(world_));
    }
    std::unique_ptr<StartAppBanner> createBanner() override {
        return std::make_unique<OfflineStartAppBanner>(adPlatformOf(world_));
    }
    void showSplash() override {
        // A splash ad belongs to the app's start: once per launch, shown as soon as it
        // has loaded (if the screen is free by then).
        if (splash_) return;
        splash_ = adPlatformOf(world_).newAd(kStartAppNetwork, AdKind::Interstitial);
        // Reaches the ad through the member, since capturing the shared_ptr in the ad's own
        // callback would make the ad keep itself alive. No failure handler is set and splash_
        // stays filled, so a splash that does not load is not tried again.
        splash_->callbacks.loaded = [this] { splash_->show(); };
        splash_->load();
    }

  private:
    World& world_;
    std::shared_ptr<StandInAd> splash_;
};

} // namespace

StartAppSdk& startAppOf(World& world) {
    if (auto* s = world.system<OfflineStartApp>()) return *s;
    return world.addSystem<OfflineStartApp>(world);
}

} // namespace engine::ads
