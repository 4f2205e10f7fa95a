// The StartApp SDK as the game's StartApp adapter and the menu use it: an SDK singleton
// that makes interstitial objects and banner objects and shows its splash ad. An
// interstitial object loads an ad of a type (Automatic 0, Rewarded 4), reports whether
// it is ready, shows with an optional tag and raises "ad loaded" and "video completed";
// a banner object shows at a position (Top 1, Bottom 2) with an optional tag.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace engine::ads {

enum class StartAppAdType { Automatic = 0, Rewarded = 4 };
enum class StartAppBannerPosition { Top = 1, Bottom = 2 };

class StartAppInterstitial {
  public:
    virtual ~StartAppInterstitial() = default;
    virtual void loadAd(StartAppAdType type) = 0;
    virtual bool isReady() const = 0;
    virtual void showAd(const std::string& tag = "") = 0;
    std::function<void()> adLoaded;
    std::function<void()> videoCompleted;
};

class StartAppBanner {
  public:
    virtual ~StartAppBanner() = default;
    virtual void showInPosition(StartAppBannerPosition position, const std::string& tag = "") = 0;
    virtual void hideBanner() = 0;
};

class StartAppSdk {
  public:
    virtual ~StartAppSdk() = default;
    virtual std::unique_ptr<StartAppInterstitial> createInterstitial() = 0;
    virtual std::unique_ptr<StartAppBanner> createBanner() = 0;
    /// The splash ad with the SDK's default configuration; reports nothing back.
    virtual void showSplash() = 0;
};

/// The world's StartApp SDK (the offline stand-in).
StartAppSdk& startAppOf(World& world);

} // namespace engine::ads
