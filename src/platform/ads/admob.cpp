#include "platform/ads/admob.h"

#include "platform/ads/ad_platform.h"

namespace engine::ads {

namespace {

constexpr const char* kAdMobNetwork = "admob";

// Sizes are in the overlay's units. The return after the switch covers a value outside the enum,
// which is treated as a plain banner.
Vec2 sizeOf(AdMobSize s) {
    switch (s) {
    case AdMobSize::Banner:
        return {320, 50};
    case AdMobSize::MediumRectangle:
        return {300, 250};
    case AdMobSize::IABBanner:
        return {468, 60};
    case AdMobSize::Leaderboard:
        return {728, 90};
    case AdMobSize::SmartBanner:
        return {1280, 64};
    }
    return {320, 50};
}

// The cast relies on AdMobPosition and StandInBanner::Edge listing their positions in the same
// order. TopLeft is 2 here, so it must be 2 there as well; reordering one enum alone would put
// banners at the wrong edge.
StandInBanner::Edge edgeOf(AdMobPosition p) {
    return static_cast<StandInBanner::Edge>(static_cast<int>(p));
}

class OfflineAdMobInterstitial : public AdMobInterstitial {
  public:
    OfflineAdMobInterstitial(AdPlatform& p, AdMobRequest& last)
        : ad_(p.newAd(kAdMobNetwork, AdKind::Interstitial)), last_(last) {
        // The handlers look up `events` when they run, so the game can assign its events after the
        // ad has been created.
        ad_->callbacks.loaded = [this] { fire(events.loaded); };
        ad_->callbacks.failedToLoad = [this](const std::string& e) {
            fire(events.failedToLoad, e);
        };
        ad_->callbacks.opened = [this] { fire(events.opening); };
        ad_->callbacks.clicked = [this] { fire(events.leavingApplication); };
        ad_->callbacks.closed = [this](bool) { fire(events.closed); };
    }
    ~OfflineAdMobInterstitial() override { ad_->dispose(); }
    void loadAd(const AdMobRequest& request) override {
        // Recorded before the load starts, so lastRequest() already names this request when a load
        // callback runs. It overwrites the request of any other ad of the same SDK.
        last_ = request;
        ad_->load();
    }
    bool isLoaded() const override { return ad_->isLoaded(); }
    void show() override { ad_->show(); }
    void destroy() override { ad_->dispose(); }

  private:
    std::shared_ptr<StandInAd> ad_;
    // Refers to the SDK object's own field, so the SDK must outlive the ads it hands out.
    AdMobRequest& last_;
};

class OfflineAdMobBanner : public AdMobBannerView {
  public:
    OfflineAdMobBanner(AdPlatform& p, AdMobRequest& last, AdMobSize size, AdMobPosition position)
        : banner_(p.newBanner(kAdMobNetwork, sizeOf(size), edgeOf(position))), last_(last) {
        banner_->callbacks.loaded = [this] { fire(events.loaded); };
        banner_->callbacks.failedToLoad = [this](const std::string& e) {
            fire(events.failedToLoad, e);
        };
        // An AdMob banner shows itself once loaded, until hidden.
        banner_->show();
    }
    ~OfflineAdMobBanner() override { banner_->dispose(); }
    void loadAd(const AdMobRequest& request) override {
        last_ = request;
        banner_->load();
    }
    void show() override { banner_->show(); }
    void hide() override { banner_->hide(); }
    void destroy() override { banner_->dispose(); }

  private:
    std::shared_ptr<StandInBanner> banner_;
    AdMobRequest& last_;
};

class OfflineAdMob : public AdMobSdk, public System {
  public:
    explicit OfflineAdMob(World& world) : world_(world) {}
    std::unique_ptr<AdMobInterstitial> newInterstitial(const std::string&) override {
        return std::make_unique<OfflineAdMobInterstitial>(adPlatformOf(world_), lastRequest_);
    }
    std::unique_ptr<AdMobBannerView> newBanner(const std::string&, AdMobSize size,
                                               AdMobPosition position) override {
        return std::make_unique<OfflineAdMobBanner>(adPlatformOf(world_), lastRequest_, size,
                                                    position);
    }

  private:
    World& world_;
};

} // namespace

// Creates the SDK on first use and registers it as a world system. Later calls for the same world
// find that object, so all callers share one last request.
AdMobSdk& admobOf(World& world) {
    if (auto* s = world.system<OfflineAdMob>()) return *s;
    return world.addSystem<OfflineAdMob>(world);
}

} // namespace engine::ads
