/*
 * Implements the Chartboost interface on top of the ad platform, keeping one ad per location in
 * two maps, one for interstitials and one for rewarded videos. The order of use is initialize,
 * cache, then show; caching before a successful initialize does nothing. When a shown ad closes,
 * its location is cached again by itself, so a location once cached keeps being refilled.
 */
#include "platform/ads/chartboost.h"

#include <map>
#include <memory>

#include "platform/ads/ad_platform.h"

namespace engine::ads {

namespace {

constexpr const char* kChartboostNetwork = "chartboost";
constexpr int kRewardAmount = 1;

class OfflineChartboost : public ChartboostSdk, public System {
  public:
    explicit OfflineChartboost(World& world) : world_(world) {}

    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& appId, const std::string& appSignature) override {
        // Both values must be non-empty. Each call decides afresh, so a later call with an empty
        // value switches caching off again.
        initialized_ = !appId.empty() && !appSignature.empty();
        if (!initialized_) world_.log().warning("Chartboost: an app id and signature are needed");
    }
    void cacheInterstitial(const std::string& location) override {
        cache(interstitials_, location, AdKind::Interstitial);
    }
    bool hasInterstitial(const std::string& location) const override {
        return has(interstitials_, location);
    }
    void showInterstitial(const std::string& location) override {
        // A location that was never cached has no entry, and the call does nothing.
        if (auto it = interstitials_.find(location); it != interstitials_.end()) it->second->show();
    }
    void cacheRewardedVideo(const std::string& location) override {
        cache(videos_, location, AdKind::RewardedVideo);
    }
    bool hasRewardedVideo(const std::string& location) const override {
        return has(videos_, location);
    }
    void showRewardedVideo(const std::string& location) override {
        if (auto it = videos_.find(location); it != videos_.end()) it->second->show();
    }

  private:
    using Cache = std::map<std::string, std::shared_ptr<StandInAd>>;

    void cache(Cache& c, const std::string& location, AdKind kind) {
        if (!initialized_) return;
        // Creates an empty entry for a new location, which is filled below before the ad is used.
        // That is why has() and the show methods can follow the pointer of any entry they find.
        auto& ad = c[location];
        // An ad that is loaded, loading or on the screen is kept, so repeated cache calls are
        // harmless. In any other state it is replaced by a new one.
        if (ad && (ad->isLoaded() || ad->isLoading() || ad->state() == StandInAd::State::Showing))
            return;
        ad = adPlatformOf(world_).newAd(kChartboostNetwork, kind);
        if (kind == AdKind::RewardedVideo)
            ad->callbacks.completed = [this, location] {
                if (didCompleteRewardedVideo) didCompleteRewardedVideo(location, kRewardAmount);
            };
        // The SDK caches the next ad of a location once the last one has closed.
        ad->callbacks.closed = [this, &c, location, kind](bool) {
            world_.log().info("Chartboost: ad closed at " + location);
            cacheLater(c, location, kind);
        };
        ad->load();
    }
    // Puts the refill off instead of calling cache() directly. Replacing the entry drops the map's
    // hold on the old ad, whose closed callback would still be running at that moment.
    void cacheLater(Cache& c, const std::string& location, AdKind kind) {
        adPlatformOf(world_).later(0, [this, &c, location, kind] { cache(c, location, kind); });
    }
    static bool has(const Cache& c, const std::string& location) {
        auto it = c.find(location);
        return it != c.end() && it->second->isLoaded();
    }

    World& world_;
    bool initialized_ = false;
    Cache interstitials_, videos_;
};

} // namespace

// Creates the SDK on first use and registers it as a world system, so the cached ads and the
// initialized flag are shared by all callers in that world.
ChartboostSdk& chartboostOf(World& world) {
    if (auto* s = world.system<OfflineChartboost>()) return *s;
    return world.addSystem<OfflineChartboost>(world);
}

} // namespace engine::ads
