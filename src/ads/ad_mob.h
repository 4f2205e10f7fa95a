// The AdMob adapter the mediation owns: one banner requested once, and interstitials
// that are loaded ahead, shown once and requested again when closed. A load that fails
// is asked again at once, up to 20 times per launch; the 21st failure stops AdMob
// interstitials until the next launch.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/admob.h"

namespace engine {
class World;
}

namespace game {

class AdMob {
  public:
    /// Failed loads that are retried at once; the one after them stops interstitials.
    static constexpr int kRetriedFailures = 20;

    explicit AdMob(engine::World& world) : world_(world) {}
    ~AdMob();
    AdMob(const AdMob&) = delete;
    AdMob& operator=(const AdMob&) = delete;

    void RequestBanner(const std::string& adID, engine::ads::AdMobSize size,
                       engine::ads::AdMobPosition position);
    void RequestInterstitial(const std::string& adID);
    /// True when an interstitial was put on the screen.
    bool ShowInterstitial();
    void ReinitializeIterstitial();
    /// An ad request with "npa" = "1" when the player asked for non-personalised ads
    /// ("AdmobGdpr" = 1), else "0".
    engine::ads::AdMobRequest createAdRequest();

    std::unique_ptr<engine::ads::AdMobBannerView> bannerView;
    std::unique_ptr<engine::ads::AdMobInterstitial> interstitial;
    bool interstitialShowed = false;
    bool interstitialStopped = false;
    int interstitialFailedCounter = 0;
    std::string interstitialID;

  private:
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialClosed();

    engine::World& world_;
};

} // namespace game
