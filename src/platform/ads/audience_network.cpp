#include "platform/ads/audience_network.h"

#include "platform/ads/ad_platform.h"

namespace engine::ads {

namespace {

constexpr const char* kAudienceNetwork = "audience";

class OfflineFullScreen : public AudienceFullScreenAd {
  public:
    OfflineFullScreen(AdPlatform& p, AdKind kind) : ad_(p.newAd(kAudienceNetwork, kind)) {
        ad_->callbacks.loaded = [this] { fire(callbacks.didLoad); };
        ad_->callbacks.failedToLoad = [this](const std::string& e) {
            fire(callbacks.didFailWithError, e);
        };
        ad_->callbacks.impression = [this] { fire(callbacks.willLogImpression); };
        ad_->callbacks.clicked = [this] { fire(callbacks.didClick); };
        // The reward is validated when the video has run to its end.
        ad_->callbacks.completed = [this] { fire(callbacks.didSucceed); };
        // A rewarded video closed early reports didFail first and didClose second, so the game
        // knows the outcome before it handles the close. A finished one gets only didClose here,
        // as its didSucceed comes from the completed callback. An interstitial ignores the flag.
        ad_->callbacks.closed = [this, kind](bool finished) {
            if (kind == AdKind::RewardedVideo && !finished) fire(callbacks.didFail);
            fire(callbacks.didClose);
        };
    }
    ~OfflineFullScreen() override {
        // An ad still on the screen outlives this wrapper (the game may replace its ad
        // object while one shows): it must not call back into it once it is gone.
        ad_->callbacks = {};
        // Comes after the callbacks are cleared, so nothing that disposing sets off can reach the
        // half-destroyed wrapper.
        ad_->dispose();
    }
    void registerForAdInteraction(GameObject*) override {}
    void loadAd() override { ad_->load(); }
    // Tells whether the ad is used up, not whether it has loaded: every state but Disposed and
    // Shown counts as valid. Wait for didLoad to know that a load has finished.
    bool isValid() const override {
        return ad_->state() != StandInAd::State::Disposed &&
               ad_->state() != StandInAd::State::Shown;
    }
    bool show() override { return ad_->show(); }
    void dispose() override { ad_->dispose(); }

  private:
    std::shared_ptr<StandInAd> ad_;
};

// Sizes are in the overlay's units; a value outside the enum falls back to the 50-high banner.
Vec2 sizeOf(AudienceBannerSize s) {
    switch (s) {
    case AudienceBannerSize::BANNER_HEIGHT_50:
        return {640, 50};
    case AudienceBannerSize::BANNER_HEIGHT_90:
        return {728, 90};
    case AudienceBannerSize::RECTANGLE_HEIGHT_250:
        return {300, 250};
    }
    return {640, 50};
}

class OfflineAdView : public AudienceAdView {
  public:
    // The view starts at the top edge but, unlike the AdMob banner, is not shown until one of the
    // show() calls.
    OfflineAdView(AdPlatform& p, AudienceBannerSize size)
        : banner_(p.newBanner(kAudienceNetwork, sizeOf(size), StandInBanner::Edge::Top)) {
        banner_->callbacks.loaded = [this] { fire(callbacks.didLoad); };
        banner_->callbacks.failedToLoad = [this](const std::string& e) {
            fire(callbacks.didFailWithError, e);
        };
        banner_->callbacks.impression = [this] { fire(callbacks.willLogImpression); };
    }
    ~OfflineAdView() override { banner_->dispose(); }
    void registerForAdInteraction(GameObject*) override {}
    void loadAd() override { banner_->load(); }
    bool isValid() const override { return !banner_->disposed(); }
    void show(float offset) override {
        // Sets the edge again because an earlier show(BOTTOM) may have moved the banner, and the
        // offset is meant from the top.
        banner_->setEdge(StandInBanner::Edge::Top);
        banner_->setOffset(offset);
        banner_->show();
    }
    void show(AudiencePosition position) override {
        // Clears what show(float) may have left behind: after show(40), show(BOTTOM) sits flush
        // with the bottom edge instead of 40 above it.
        banner_->setOffset(0);
        // Only BOTTOM goes to the bottom; TOP and CUSTOM both land at the top.
        banner_->setEdge(position == AudiencePosition::BOTTOM ? StandInBanner::Edge::Bottom
                                                              : StandInBanner::Edge::Top);
        banner_->show();
    }
    void dispose() override { banner_->dispose(); }

  private:
    std::shared_ptr<StandInBanner> banner_;
};

class OfflineAudience : public AudienceNetworkSdk, public System {
  public:
    explicit OfflineAudience(World& world) : world_(world) {}
    std::unique_ptr<AudienceFullScreenAd> newInterstitial(const std::string&) override {
        return std::make_unique<OfflineFullScreen>(adPlatformOf(world_), AdKind::Interstitial);
    }
    std::unique_ptr<AudienceFullScreenAd> newRewardedVideo(const std::string&) override {
        return std::make_unique<OfflineFullScreen>(adPlatformOf(world_), AdKind::RewardedVideo);
    }
    std::unique_ptr<AudienceAdView> newAdView(const std::string&,
                                              AudienceBannerSize size) override {
        return std::make_unique<OfflineAdView>(adPlatformOf(world_), size);
    }

  private:
    World& world_;
};

} // namespace

// Creates the SDK on first use and registers it as a world system, so later calls for the same
// world return the same object.
AudienceNetworkSdk& audienceNetworkOf(World& world) {
    if (auto* s = world.system<OfflineAudience>()) return *s;
    return world.addSystem<OfflineAudience>(world);
}

} // namespace engine::ads
