// A second Audience Network wrapper, driven only by the ad test panel (Adtesting): a
// banner at a chosen position, an interstitial and a rewarded video, each reloaded
// right after it is shown. Its rewarded video never shows: the switch that would allow
// it is not a setting and stays off.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/audience_network.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class FacebookADS : public engine::Behaviour {
    HR_TYPE(FacebookADS, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<FacebookADS>& t);
    ~FacebookADS() override;

    /// The registered wrapper (searching the loaded scenes when none is), initialised on
    /// every access.
    static FacebookADS* Instance(engine::World& world);

    void awake() override;
    void onDestroy() override;

    void initialize();
    void Facebook_Banner_Ads_Load() { LoadBanner(_FacebookBannerPosition); }
    void Facebook_Interstitial_Ads_Initialize() { LoadInterstitial(); }
    void Facebook_Rewarded_Ads_Initialize() { LoadRewardedVideo(); }
    void Facebook_Interstitial_Ads_Show();
    void Facebook_Show_Ads_Rewarded();
    void Facebook_distroy_Ads_Banner();
    void LoadBanner(engine::ads::AudiencePosition position);
    void LoadInterstitial();
    void ShowInterstitial();
    void LoadRewardedVideo();
    void ShowRewardedVideo();

    std::unique_ptr<engine::ads::AudienceAdView> adView;
    engine::ads::AudiencePosition currentAdViewPosition = engine::ads::AudiencePosition::CUSTOM;
    std::unique_ptr<engine::ads::AudienceFullScreenAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    bool didCloserewarded = false;
    std::unique_ptr<engine::ads::AudienceFullScreenAd> rewardedVideoAd;
    bool isLoadedrewarded = false;
    bool isRewardedUsed = false;
    std::string FacebookBannerId, FacebookInterstitialId;
    bool FacebookBannerShow = false;
    engine::ads::AudiencePosition _FacebookBannerPosition = engine::ads::AudiencePosition::TOP;

  private:
    static inline engine::Ref<FacebookADS> _instance;
};

/// The ad test panel's buttons.
class Adtesting : public engine::Behaviour {
    HR_TYPE(Adtesting, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Adtesting>& t);

    void showAdmobInit() { sequence(0); }
    void showvidInit() { sequence(1); }
    void showvidReward() { sequence(2); }
    void showchartboostInit() { sequence(3); }
    void showchartboostreward() { sequence(4); }
    void FBINT();
    void FBREWADED();
    void BANNERshow();
    void BannerDis();

  private:
    void sequence(int id);
};

} // namespace game
