#include "platform/ads/video_ads.h"

#include <map>
#include <memory>

#include "platform/ads/ad_platform.h"

namespace engine::ads {

namespace {

constexpr const char* kVideoAdsNetwork = "videoads";
constexpr const char* kRewardedPlacement = "rewardedVideo";

class OfflineVideoAds : public VideoAdsSdk, public System {
  public:
    explicit OfflineVideoAds(World& world) : world_(world) {}

    bool isSupported() const override { return true; }
    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode) override {
        // Later calls change nothing once initialised. An empty id leaves the flag unset, so a
        // second call with a proper id still works.
        if (initialized_) return;
        if (gameId.empty()) {
            world_.log().warning("video ads: a game id is needed");
            return;
        }
        initialized_ = true;
        world_.log().info(std::string("video ads initialised") + (testMode ? " (test mode)" : ""));
        load(kDefaultPlacement);
        load(kRewardedPlacement);
    }
    // A placement that was never loaded is simply not ready; the lookup adds no entry.
    bool isReady(const std::string& placement) const override {
        auto it = placements_.find(name(placement));
        return initialized_ && it != placements_.end() && it->second->isLoaded();
    }
    void show(const std::string& placement) override { show(placement, {}); }
    void show(const std::string& placement, const VideoAdShowOptions& options) override {
        const std::string p = name(placement);
        auto it = placements_.find(p);
        // Copied because the result arrives after show has returned, when the caller's options may
        // be gone.
        auto report = options.resultCallback;
        // The order matters: isReady proves that the iterator is valid before it is dereferenced.
        // A failure is passed to later() with no delay instead of being reported directly from
        // here.
        if (!isReady(p) || !it->second->show()) {
            if (report) adPlatformOf(world_).later(0, [report] { report(VideoAdResult::Failed); });
            return;
        }
        // The result is reported before the reload, so the callback runs while placements_ still
        // holds the closed ad. The reload happens even when no callback was given.
        it->second->callbacks.closed = [this, p, report](bool finished) {
            if (report) report(finished ? VideoAdResult::Finished : VideoAdResult::Skipped);
            // The network loads the placement's next ad by itself.
            load(p);
        };
    }

  private:
    // Map keys are full names, so "" and "video" reach the same entry.
    static std::string name(const std::string& placement) {
        return placement.empty() ? kDefaultPlacement : placement;
    }
    void load(const std::string& placement) {
        // The placement name alone decides the kind: "rewardedVideo" gets a rewarded video and
        // others an interstitial.
        auto ad = adPlatformOf(world_).newAd(kVideoAdsNetwork, placement == kRewardedPlacement
                                                                   ? AdKind::RewardedVideo
                                                                   : AdKind::Interstitial);
        // A placement that did not fill asks again a little later.
        ad->callbacks.failedToLoad = [this, placement](const std::string&) {
            adPlatformOf(world_).later(5, [this, placement] { load(placement); });
        };
        // On the first load operator[] creates a null entry, so there is nothing to dispose. The
        // new ad is stored before load() so that it can be found by the time a result arrives.
        if (auto old = placements_[placement]) old->dispose();
        placements_[placement] = ad;
        ad->load();
    }

    World& world_;
    bool initialized_ = false;
    std::map<std::string, std::shared_ptr<StandInAd>> placements_;
};

} // namespace

VideoAdsSdk& videoAdsOf(World& world) {
    if (auto* s = world.system<OfflineVideoAds>()) return *s;
    return world.addSystem<OfflineVideoAds>(world);
}

} // namespace engine::ads
