// The Chartboost SDK as the mediation drives it: initialise with an app id and its
// signature, then cache, ask for and show an interstitial or a rewarded video at a
// location, and hear when a rewarded video was completed (with its location and reward).
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace engine::ads {

class ChartboostSdk {
  public:
    static constexpr const char* kDefaultLocation = "Default";

    virtual ~ChartboostSdk() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& appId, const std::string& appSignature) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    virtual void cacheRewardedVideo(const std::string& location) = 0;
    virtual bool hasRewardedVideo(const std::string& location) const = 0;
    virtual void showRewardedVideo(const std::string& location) = 0;

    /// A rewarded video was watched to its end: location and reward amount. The game's
    /// mediation subscribes while it is enabled.
    std::function<void(const std::string& location, int reward)> didCompleteRewardedVideo;
};

/// The world's Chartboost SDK (the offline stand-in).
ChartboostSdk& chartboostOf(World& world);

} // namespace engine::ads
