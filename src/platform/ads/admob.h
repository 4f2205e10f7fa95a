// The AdMob SDK as the game's AdMob adapter uses it: banner views and interstitials
// built for an ad-unit id, loaded with an ad request that carries named extras, and the
// events loaded, failed to load (with a message), opening, closed and leaving the
// application.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::ads {

/// The SDK's predefined banner sizes.
enum class AdMobSize { Banner, MediumRectangle, IABBanner, Leaderboard, SmartBanner };
enum class AdMobPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdMobRequest {
    std::map<std::string, std::string> extras;
};

class AdMobRequestBuilder {
  public:
    AdMobRequestBuilder& addExtra(const std::string& key, const std::string& value) {
        request_.extras[key] = value;
        return *this;
    }
    AdMobRequest build() const { return request_; }

  private:
    AdMobRequest request_;
};

struct AdMobEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class AdMobInterstitial {
  public:
    virtual ~AdMobInterstitial() = default;
    virtual void loadAd(const AdMobRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    AdMobEvents events;
};

class AdMobBannerView {
  public:
    virtual ~AdMobBannerView() = default;
    virtual void loadAd(const AdMobRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    AdMobEvents events;
};

class AdMobSdk {
  public:
    virtual ~AdMobSdk() = default;
    virtual std::unique_ptr<AdMobInterstitial> newInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<AdMobBannerView> newBanner(const std::string& adUnitId, AdMobSize size,
                                                       AdMobPosition position) = 0;
    /// The last request any ad of this SDK was loaded with (what went to the network).
    const AdMobRequest& lastRequest() const { return lastRequest_; }

  protected:
    AdMobRequest lastRequest_;
};

/// The world's AdMob SDK (the offline stand-in).
AdMobSdk& admobOf(World& world);

} // namespace engine::ads
