// The Audience Network SDK as the game's adapters use it: interstitials and rewarded
// videos for a placement id, each registered with a scene object, loaded, checked,
// shown and disposed, with the callbacks did load, did fail (with an error text), will
// log impression, did click, did close and activity destroyed (rewarded videos add the
// server's validation: did succeed / did fail); and banner views for a placement and a
// size, shown at a vertical offset or at a position.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace engine::ads {

enum class AudienceBannerSize {
    BANNER_HEIGHT_50 = 0,
    BANNER_HEIGHT_90 = 1,
    RECTANGLE_HEIGHT_250 = 2
};
enum class AudiencePosition { CUSTOM = 0, TOP = 1, BOTTOM = 2 };

struct AudienceCallbacks {
    std::function<void()> didLoad;
    std::function<void(const std::string& error)> didFailWithError;
    std::function<void()> willLogImpression;
    std::function<void()> didClick;
    std::function<void()> didClose;
    std::function<void()> activityDestroyed;
    // Rewarded videos only: the server's word on the reward.
    std::function<void()> didSucceed;
    std::function<void()> didFail;
};

/// An interstitial or a rewarded video of one placement.
class AudienceFullScreenAd {
  public:
    virtual ~AudienceFullScreenAd() = default;
    virtual void registerForAdInteraction(GameObject* owner) = 0;
    virtual void loadAd() = 0;
    virtual bool isValid() const = 0;
    virtual bool show() = 0;
    virtual void dispose() = 0;
    AudienceCallbacks callbacks;
};

class AudienceAdView {
  public:
    virtual ~AudienceAdView() = default;
    virtual void registerForAdInteraction(GameObject* owner) = 0;
    virtual void loadAd() = 0;
    virtual bool isValid() const = 0;
    /// Shows the banner `offset` reference pixels below the top of the screen.
    virtual void show(float offset) = 0;
    virtual void show(AudiencePosition position) = 0;
    virtual void dispose() = 0;
    AudienceCallbacks callbacks;
};

class AudienceNetworkSdk {
  public:
    virtual ~AudienceNetworkSdk() = default;
    virtual std::unique_ptr<AudienceFullScreenAd> newInterstitial(const std::string& placement) = 0;
    virtual std::unique_ptr<AudienceFullScreenAd>
    newRewardedVideo(const std::string& placement) = 0;
    virtual std::unique_ptr<AudienceAdView> newAdView(const std::string& placement,
                                                      AudienceBannerSize size) = 0;
};

/// The world's Audience Network SDK (the offline stand-in).
AudienceNetworkSdk& audienceNetworkOf(World& world);

} // namespace engine::ads
