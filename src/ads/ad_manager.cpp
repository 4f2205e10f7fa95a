/*
 * Turns a sequence id into at most one full-screen ad: ShowSequence picks the next network of that
 * sequence, showAdNetwork hands the request to the matching SDK or adapter, and a false result
 * sends it on to the fail-over. One manager per world is registered in the static _instance, by
 * awake or by the search in Instance. AdMob is requested in initialize, while Chartboost and the
 * video network start at their first show or through initAdNetwork. A finished video comes back
 * through AdCallbackhandler and ends in the rescue link. Setting ids must be copied to the working
 * ids before any network starts, since the network calls read the working copies.
 */
#include "ads/ad_manager.h"

#include <chrono>
#include <ctime>
#include <string>

#include "ads/ad_links.h"
#include "ads/fb_manager.h"
#include "ads/my_start_app.h"
#include "platform/ads/chartboost.h"
#include "platform/core/world.h"

namespace game {

using namespace engine::ads;

namespace {
// Used both to ask whether a rewarded video is ready and to show it, so the two calls always speak
// of the same placement.
constexpr const char* kRewardedPlacement = "rewardedVideo";
}

// Binds names to the settings and to four operations. Working state such as releaseDate,
// currentSeqNum and mStartApp is left out: start, ShowSequence and awake fill those in at run
// time.
void AdManager::reflect(engine::TypeBuilder<AdManager>& t) {
    t.field("Day", &AdManager::Day)
        .field("Month", &AdManager::Month)
        .field("Year", &AdManager::Year)
        .field("adSequences", &AdManager::adSequences)
        .field("admobBanner", &AdManager::admobBanner)
        .field("admobBannerSize", &AdManager::admobBannerSize)
        .field("admobBannerPosition", &AdManager::admobBannerPosition)
        .field("isStartAppBanner", &AdManager::isStartAppBanner)
        .field("startAppBannerPosition", &AdManager::startAppBannerPosition)
        .field("isFaceBookBanner", &AdManager::isFaceBookBanner)
        .field("fbBannerSize", &AdManager::fbBannerSize)
        .field("fbAdPosition", &AdManager::fbAdPosition)
        .field("mFBManager", &AdManager::mFBManager)
        .field("aSAdmobBannerID", &AdManager::aSAdmobBannerID)
        .field("aSAdmobInterstitialID", &AdManager::aSAdmobInterstitialID)
        .field("aSChartboostID", &AdManager::aSChartboostID)
        .field("aSChartboostSignature", &AdManager::aSChartboostSignature)
        .field("testMode", &AdManager::testMode)
        .field("aSVidAdsID", &AdManager::aSVidAdsID);
    t.op("ShowSequence", &AdManager::ShowSequence)
        .op("ShowBanner", &AdManager::ShowBanner)
        .op("HideBanner", &AdManager::HideBanner)
        .op("resetPlayer", &AdManager::resetPlayer);
}

AdManager::~AdManager() = default;

// Checks the parts against the calendar first, because mktime would quietly turn 31.2. into a day
// in March. `out` is written only on success, so a caller keeps its old value when the date is
// refused.
bool localMidnight(int day, int month, int year, long long& out) {
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(month),
                             std::chrono::day(day)};
    if (!ymd.ok() || month < 1 || day < 1) return false;
    std::tm tm{};
    // tm counts years from 1900 and months from 0: 1.1.2020 becomes tm_year 120, tm_mon 0, tm_mday
    // 1.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // A negative value makes mktime work out itself whether daylight saving time applies on that
    // date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    out = static_cast<long long>(t);
    return true;
}

// Uses the registered manager if it belongs to this world; one left from another world is replaced
// by searching this one. The result is null when the world has no manager, so callers must check.
AdManager* AdManager::Instance(engine::World& world) {
    AdManager* a = _instance.get();
    if (!a || &a->world() != &world) {
        a = world.findObjectOfType<AdManager>();
        if (!a) return nullptr;
        _instance = a;
        a->keepAcrossScenes();
    }
    // The search can find a manager whose awake has not run yet, so it is initialized here as
    // well; the `initialized` flag makes repeated calls harmless.
    a->initialize();
    return a;
}

void AdManager::ask(engine::World& world, int id) {
    if (AdManager* a = Instance(world)) a->ShowSequence(id);
}

// Marks the root object, so the whole hierarchy the manager sits in survives a scene change.
void AdManager::keepAcrossScenes() {
    world().dontDestroyOnLoad(&transform().root()->gameObject());
}

void AdManager::awake() {
    if (!adMob) adMob = std::make_unique<AdMob>(world());
    AdManager* live = _instance.get();
    // A registered manager of another world does not count as a rival: this one then takes its
    // place.
    if (live && live != this && &live->world() == &world()) {
        // The run already has its mediation: this copy goes, adapters and all.
        world().destroy(&transform().root()->gameObject());
        return;
    }
    _instance = this;
    // The adapters are expected on the same object. One that is missing stays empty, and
    // showAdNetwork then reports its network as not shown, which leads to the fail-over.
    if (!mStartApp) mStartApp = gameObject()->getComponent<myStartApp>();
    if (!mFBManager) mFBManager = gameObject()->getComponent<FBManager>();
    initialize();
    keepAcrossScenes();
}

void AdManager::start() {
    // A copy that is not the registered manager stops here; with nothing registered, this one
    // takes the place.
    if (_instance.get() != this && _instance) return;
    long long date = 0;
    // A date that is refused leaves releaseDate as it was, 0 by default, and ShowAdsForTimeCheck
    // then passes at once.
    if (localMidnight(Day, Month, Year, date)) releaseDate = date;
    _instance = this;
    initialize();
}

void AdManager::onEnable() {
    if (subscribed_) return;
    // The handler holds a bare `this`, so onDisable has to take it out again before the manager
    // goes away.
    chartboostOf(world()).didCompleteRewardedVideo = [this](const std::string& location,
                                                            int reward) {
        didCompleteRewardedVideo(location, reward);
    };
    subscribed_ = true;
}

void AdManager::onDisable() {
    if (!subscribed_) return;
    chartboostOf(world()).didCompleteRewardedVideo = nullptr;
    subscribed_ = false;
}

void AdManager::onDestroy() {
    // Clears the registration only if it is this manager's own, so a copy that removes itself does
    // not unregister the live one.
    if (_instance.get() == this) _instance.reset();
}

// Takes the network at the sequence's position, moves the position on, then shows. The position
// moves whether or not the ad appears, so a network with nothing ready does not hold up the
// rotation.
void AdManager::ShowSequence(int sequenceId) {
    // Recorded before any check, so ids out of range and skipped first requests are listed too.
    requested.push_back(sequenceId);
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
    AdSequence& s = adSequences[static_cast<std::size_t>(sequenceId)];
    if (s.adSequence.empty()) return;
    currentSeqNum = sequenceId;
    // The remainder keeps the index inside the list whatever the count holds. With three networks
    // and count 2, `at` is 2 and the next count is (2 + 1) % 3 = 0.
    const std::size_t at = static_cast<std::size_t>(s.Count()) % s.adSequence.size();
    const AdNetwork n = s.adSequence[at];
    // IsFirst clears its flag when read, and it is read only if skipFirst is set. Returning before
    // setCount leaves the rotation in place, so the second request gets the network the first
    // would have had.
    if (s.skipFirst && s.IsFirst()) return;
    s.setCount(static_cast<int>((at + 1) % s.adSequence.size()));
    // The count has already moved on: this logs the position of the next request, while the line
    // below names the network of this one.
    log().info(std::to_string(s.Count()));
    log().info(adNetworkName(n));
    // A fail-over equal to the chosen network is not asked a second time. The fail-over's own
    // result is dropped, so the request ends there even if it had nothing to show.
    if (!showAdNetwork(n) && s.failOver != n) showAdNetwork(s.failOver);
}

// Returns false when the network could not show an ad, which is what makes ShowSequence try the
// fail-over. A missing adapter counts as such a failure.
bool AdManager::showAdNetwork(AdNetwork n) {
    switch (n) {
    case AdNetwork::ADMOBINTERSTITIAL:
        return ShowAdmobInterstitial();
    case AdNetwork::CHARTBOOST:
        return ShowChartboostInterstitial();
    case AdNetwork::VIDADS:
        return ShowVidAds();
    case AdNetwork::STARTAPP:
        return mStartApp && mStartApp->showStartAppInstential();
    case AdNetwork::FACEBOOK:
        return mFBManager && mFBManager->ShowInterstitial();
    case AdNetwork::VIDADSREWARDEDVIDEO:
        return ShowVidRewardedVideo(kRewardedPlacement);
    case AdNetwork::CHARTBOOSTREWARDEDVIDEO:
        return ShowChartboostRewardedVideo();
    case AdNetwork::STARTAPPREWARDEDVIDEO:
        return mStartApp && mStartApp->showStartAppRewarded();
    case AdNetwork::FACEBOOKREWARDEDVIDEO:
        return mFBManager && mFBManager->ShowRewardedVideo();
    case AdNetwork::EMPTY:
        break;
    }
    // EMPTY, or a value no network answers to: nothing to show, which counts as shown.
    return true;
}

void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
    if (current != failOver) showAdNetwork(failOver);
}

// Uses the fail-over of the sequence last chosen by ShowSequence. The range check is needed
// because currentSeqNum starts at 0 even when there are no sequences.
void AdManager::ShowDefaultFailover(AdNetwork current) {
    if (currentSeqNum < 0 || currentSeqNum >= static_cast<int>(adSequences.size())) return;
    ShowFailover(current, adSequences[static_cast<std::size_t>(currentSeqNum)].failOver);
}

// Prepares a network without showing anything, so that an ad may be ready when it is asked for.
void AdManager::initAdNetwork(AdNetwork n) {
    switch (n) {
    case AdNetwork::ADMOBINTERSTITIAL:
        initializeAdmobInterstitial();
        break;
    case AdNetwork::CHARTBOOST:
    case AdNetwork::CHARTBOOSTREWARDEDVIDEO:
        initializeChartboost();
        cacheChartboost();
        break;
    case AdNetwork::VIDADS:
    case AdNetwork::VIDADSREWARDEDVIDEO:
        initializeVidAds();
        break;
    case AdNetwork::STARTAPP:
        if (mStartApp) mStartApp->loadStartAppInstential();
        break;
    case AdNetwork::FACEBOOK:
        if (mFBManager) mFBManager->LoadInterstitial();
        break;
    case AdNetwork::STARTAPPREWARDEDVIDEO:
        if (mStartApp) mStartApp->loadStartAppRewarded();
        break;
    case AdNetwork::FACEBOOKREWARDEDVIDEO:
        if (mFBManager) mFBManager->LoadRewardedVideo();
        break;
    default:
        break;
    }
}

// Asks the video network first, then Chartboost. StartApp and Facebook are not consulted, and no
// network is started by asking.
bool AdManager::IsRewardedReady() {
    if (videoAdsOf(world()).isReady(kRewardedPlacement)) return true;
    return chartboostOf(world()).hasRewardedVideo(ChartboostSdk::kDefaultLocation);
}

// Does nothing without a banner view; initialize requests one only when admobBanner is set.
void AdManager::ShowBanner() {
    if (!adMob || !adMob->bannerView) return;
    initializeAdmobBanner();
    adMob->bannerView->show();
}

void AdManager::HideBanner() {
    if (adMob && adMob->bannerView) adMob->bannerView->hide();
}

// Compares in seconds since the epoch, and the very second of midnight already passes. Until start
// has run, releaseDate holds its default 0 and the check is true.
bool AdManager::ShowAdsForTimeCheck() const {
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return static_cast<long long>(now) >= releaseDate;
}

void AdManager::resetPlayer() {
    // Calling an empty std::function throws, so the link is tested first.
    if (adLinks.rescue) adLinks.rescue(world());
}

// Receives the outcome of the video started by ShowVidRewardedVideo. Finished is the one result
// that pays; a skipped or failed video is just logged.
void AdManager::AdCallbackhandler(VideoAdResult result) {
    switch (result) {
    case VideoAdResult::Finished:
        resetPlayer();
        log().info("Ad Finished. Rewarding player...");
        break;
    case VideoAdResult::Skipped:
        log().info("Ad skipped. Son, I am dissapointed in you");
        break;
    case VideoAdResult::Failed:
        log().info("I swear this has never happened to me before");
        break;
    }
}

void AdManager::didCompleteRewardedVideo(const std::string&, int) {
    // Chartboost's rewarded videos pay nothing: the only reward is the rescue, which
    // the video network and StartApp pay.
}

void AdManager::initialize() {
    if (initialized) return;
    // Needed when Instance initializes the manager ahead of its awake; both request functions
    // below use adMob without testing it.
    if (!adMob) adMob = std::make_unique<AdMob>(world());
    admobBannerID = aSAdmobBannerID;
    admobInterstitialID = aSAdmobInterstitialID;
    chartboostID = aSChartboostID;
    chartboostSignature = aSChartboostSignature;
    vidAdsID = aSVidAdsID;
    if (admobBanner) initializeAdmobBanner();
    initializeAdmobInterstitial();
    initialized = true;
}

void AdManager::initializeAdmobBanner() {
    if (initAdmobBanner) return;
    const int size = static_cast<int>(admobBannerSize);
    // The size is passed on by number, so BannerSize must keep the numbering of AdMobSize. A value
    // outside 0 to 4 requests no banner, and the flag below still marks the step as done.
    if (size >= 0 && size <= 4)
        adMob->RequestBanner(admobBannerID, static_cast<AdMobSize>(size), admobBannerPosition);
    initAdmobBanner = true;
}

void AdManager::initializeAdmobInterstitial() {
    if (initAdmobInterstitial) return;
    adMob->RequestInterstitial(admobInterstitialID);
    initAdmobInterstitial = true;
}

bool AdManager::ShowAdmobInterstitial() {
    return adMob && adMob->ShowInterstitial();
}

// Starts the SDK once with the working ids, then begins caching both kinds of ad. When the SDK
// already runs, nothing is cached here; the show methods ask for a new ad themselves when they
// find none.
void AdManager::initializeChartboost() {
    ChartboostSdk& cb = chartboostOf(world());
    if (cb.isInitialized()) return;
    cb.initialize(chartboostID, chartboostSignature);
    cb.cacheInterstitial(ChartboostSdk::kDefaultLocation);
    cb.cacheRewardedVideo(ChartboostSdk::kDefaultLocation);
    log().info("Chartboost initialized. key: " + chartboostID);
}

void AdManager::cacheChartboost() {
    ChartboostSdk& cb = chartboostOf(world());
    if (cb.isInitialized()) return;
    cb.initialize(chartboostID, chartboostSignature);
    log().info("Chartboost initialized. key: " + chartboostID);
}

bool AdManager::ShowChartboostInterstitial() {
    initializeChartboost();
    ChartboostSdk& cb = chartboostOf(world());
    if (cb.hasInterstitial(ChartboostSdk::kDefaultLocation)) {
        cb.showInterstitial(ChartboostSdk::kDefaultLocation);
        log().info("Chartboost show interstitial called.");
        return true;
    }
    // Nothing is ready now, so an ad is ordered for a later request, and false lets the fail-over
    // take this one.
    cb.cacheInterstitial(ChartboostSdk::kDefaultLocation);
    log().info("Chartboost interstitial not cached.");
    return false;
}

bool AdManager::ShowChartboostRewardedVideo() {
    initializeChartboost();
    ChartboostSdk& cb = chartboostOf(world());
    if (cb.hasRewardedVideo(ChartboostSdk::kDefaultLocation)) {
        cb.showRewardedVideo(ChartboostSdk::kDefaultLocation);
        log().info("Chartboost show interstitial called.");
        return true;
    }
    cb.cacheRewardedVideo(ChartboostSdk::kDefaultLocation);
    log().info("Chartboost interstitial not cached.");
    return false;
}

void AdManager::initializeVidAds() {
    VideoAdsSdk& v = videoAdsOf(world());
    // testMode is handed over at initialization alone, so changing it afterwards has no effect on
    // a running SDK.
    if (v.isSupported() && !v.isInitialized()) v.initialize(vidAdsID, testMode);
}

bool AdManager::ShowVidAds() {
    initializeVidAds();
    VideoAdsSdk& v = videoAdsOf(world());
    if (!v.isSupported() || !v.isReady()) return false;
    v.show();
    return true;
}

bool AdManager::ShowVidRewardedVideo(const std::string& zone) {
    initializeVidAds();
    VideoAdsSdk& v = videoAdsOf(world());
    const std::string placement = zone.empty() ? VideoAdsSdk::kDefaultPlacement : zone;
    VideoAdShowOptions options;
    // The result arrives after this call has returned. The callback therefore holds a Ref and
    // checks it, so a result that comes after the manager is gone is ignored.
    engine::Ref<AdManager> self = this;
    options.resultCallback = [self](VideoAdResult r) {
        if (AdManager* a = self.get()) a->AdCallbackhandler(r);
    };
    if (!v.isReady(placement)) return false;
    v.show(placement, options);
    return true;
}

} // namespace game
