// The game's ad mediation: full-screen ads are asked for by sequence id and the caller
// never learns whether one was shown.
//   0 leaving the main menu, 1 level selection, 2 pause, 3 level failed, 4 level won,
//   5 back to the main menu, 6 rescue video
// Each sequence rotates through its networks, one per request, with one fail-over
// network tried when the chosen one has nothing ready. A finished rewarded video of the
// video network or of StartApp rescues the truck (resetPlayer); nothing else pays.
// The manager lives on the run-wide object "AdManager" (prefabs/ad_manager.json) with
// its adapters FBManager and myStartApp; the first one created survives every scene
// change and later copies remove themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_mob.h"
#include "ads/ad_network.h"
#include "platform/ads/audience_network.h"
#include "platform/ads/startapp.h"
#include "platform/ads/video_ads.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class World;
}

namespace game {

class FBManager;
class myStartApp;

enum class BannerSize {
    Banner = 0,
    MediumRectangle = 1,
    IABBanner = 2,
    Leaderboard = 3,
    SmartBanner = 4
};

/// One sequence: its rotation, fail-over and whether its first request is skipped.
struct AdSequence {
    /// Position in adSequence of the network to show next (not saved).
    int count = 0;
    std::vector<AdNetwork> adSequence;
    AdNetwork failOver = AdNetwork::EMPTY;
    bool skipFirst = true;
    /// Cleared by the first request when skipFirst is set (not saved).
    bool isFirst = true;

    static void fields(engine::StructBuilder<AdSequence>& b) {
        b.field("adSequence", &AdSequence::adSequence)
            .field("failOver", &AdSequence::failOver)
            .field("skipFirst", &AdSequence::skipFirst);
    }
    int Count() const { return count; }
    void setCount(int c) { count = c; }
    /// Reads isFirst and clears it in the same step.
    bool IsFirst() {
        const bool was = isFirst;
        isFirst = false;
        return was;
    }
};

class AdManager : public engine::Behaviour {
    HR_TYPE(AdManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<AdManager>& t);

    ~AdManager() override;

    /// The live mediation, searching the loaded scenes when none has registered yet.
    static AdManager* Instance(engine::World& world);
    /// Asks for `world`'s mediation to show sequence `id`; nothing happens without one.
    static void ask(engine::World& world, int id);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void ShowSequence(int sequenceId);
    bool showAdNetwork(AdNetwork currNetwork);
    void ShowFailover(AdNetwork current, AdNetwork failOver);
    void ShowDefaultFailover(AdNetwork current);
    void initAdNetwork(AdNetwork adNetwork);
    bool IsRewardedReady();
    void ShowBanner();
    void HideBanner();
    bool ShowAdsForTimeCheck() const;
    /// The reward of a finished rewarded video: the rescue of the truck, when a rescue
    /// countdown exists.
    void resetPlayer();
    void AdCallbackhandler(engine::ads::VideoAdResult result);
    void didCompleteRewardedVideo(const std::string& location, int reward);

    void initialize();
    void initializeAdmobBanner();
    void initializeAdmobInterstitial();
    bool ShowAdmobInterstitial();
    void initializeChartboost();
    void cacheChartboost();
    bool ShowChartboostInterstitial();
    bool ShowChartboostRewardedVideo();
    void initializeVidAds();
    bool ShowVidAds();
    bool ShowVidRewardedVideo(const std::string& zone);

    // Settings (scene data).
    int Day = 1, Month = 1, Year = 2020;
    /// Midnight of Day.Month.Year, local time, as seconds since the epoch (0 when the
    /// date is no calendar date).
    long long releaseDate = 0;
    int currentSeqNum = 0;
    std::vector<AdSequence> adSequences;
    bool admobBanner = false;
    BannerSize admobBannerSize = BannerSize::SmartBanner;
    engine::ads::AdMobPosition admobBannerPosition = engine::ads::AdMobPosition::Bottom;
    bool isStartAppBanner = false;
    engine::ads::StartAppBannerPosition startAppBannerPosition =
        engine::ads::StartAppBannerPosition::Bottom;
    bool isFaceBookBanner = false;
    engine::ads::AudienceBannerSize fbBannerSize =
        engine::ads::AudienceBannerSize::BANNER_HEIGHT_50;
    engine::ads::AudiencePosition fbAdPosition = engine::ads::AudiencePosition::BOTTOM;
    engine::Ref<FBManager> mFBManager;
    std::string aSAdmobBannerID, aSAdmobInterstitialID, aSChartboostID, aSChartboostSignature;
    bool testMode = false;
    std::string aSVidAdsID;

    // Working state.
    bool initialized = false;
    std::string admobBannerID, admobInterstitialID, chartboostID, chartboostSignature, vidAdsID;
    bool initAdmobBanner = false, initAdmobInterstitial = false;
    std::unique_ptr<AdMob> adMob;
    engine::Ref<myStartApp> mStartApp;

    /// The sequences asked for, in order (whether or not an ad was shown).
    std::vector<int> requested;

  private:
    static inline engine::Ref<AdManager> _instance;
    void keepAcrossScenes();
    bool subscribed_ = false;
};

/// Midnight of a calendar date, local time, in seconds since the epoch; false when the
/// parts are no calendar date.
bool localMidnight(int day, int month, int year, long long& out);

} // namespace game
