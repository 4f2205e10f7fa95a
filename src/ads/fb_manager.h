// The Audience Network adapter the mediation uses: an interstitial and (when
// isRewardedUsed) a rewarded video loaded ahead and reloaded by a one-second poll, and
// an optional banner. A show request with nothing ready answers false and starts a load.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/audience_network.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class FBManager : public engine::Behaviour {
    HR_TYPE(FBManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<FBManager>& t);
    ~FBManager() override;

    /// The registered adapter, searching the loaded scenes when none has registered yet.
    static FBManager* Instance(engine::World& world);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void LoadInterstitial();
    void LoadRewardedVideo();
    bool ShowInterstitial();
    bool ShowRewardedVideo();
    void ShowBanner();
    void HideBanner();
    bool ShowAdsForTimeCheck() const;

    std::string BannerID, InitID, NativeID, NativeBannerID;
    std::unique_ptr<engine::ads::AudienceAdView> adView;
    std::unique_ptr<engine::ads::AudienceFullScreenAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    float totalTime = 1;
    int ad = 1;
    bool isRewardedUsed = false;
    std::string RewardedID;
    std::unique_ptr<engine::ads::AudienceFullScreenAd> rewardedVideoAd;
    bool isLoadedRewarded = false;
    bool didCloseRewarded = false;
    int Day = 1, Month = 1, Year = 2020;
    long long releaseDate = 0;

  private:
    /// Shows the ad when one has loaded; otherwise starts a load and answers false.
    bool showLoaded(std::unique_ptr<engine::ads::AudienceFullScreenAd>& ad, bool& loaded,
                    void (FBManager::*load)());

    static inline engine::Ref<FBManager> _instance;
    // A load still on its way is left to finish: a poll that replaced every load slower
    // than a second would never see an ad from a network that takes longer.
    bool loadingInterstitial_ = false;
    bool loadingRewarded_ = false;
};

} // namespace game
