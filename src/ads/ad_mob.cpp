/*
 * Keeps one AdMob interstitial loaded ahead and shows it on request, next to an optional banner.
 * RequestInterstitial wires the events and starts the load, ShowInterstitial uses the ad up, and
 * the closed or failed event leads through ReinitializeIterstitial to the next load.
 * interstitialShowed blocks a second show until that reload, and interstitialStopped ends showing
 * for good.
 */
#include "ads/ad_mob.h"

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game {

using namespace engine::ads;

AdMob::~AdMob() {
    if (interstitial) interstitial->destroy();
    if (bannerView) bannerView->destroy();
}

// Reads the preference anew for each request, so a changed choice applies from the next load on.
// Missing preferences, a missing key and any value other than 1 all give "0".
AdMobRequest AdMob::createAdRequest() {
    int gdpr = 0;
    if (engine::Prefs* p = world_.prefs()) gdpr = p->getInt("AdmobGdpr", 0);
    return AdMobRequestBuilder().addExtra("npa", gdpr == 1 ? "1" : "0").build();
}

void AdMob::RequestBanner(const std::string& adID, AdMobSize size, AdMobPosition position) {
    bannerView = admobOf(world_).newBanner(adID, size, position);
    engine::Log& log = world_.log();
    // The handlers keep a reference to the world's log, so the log must outlive the banner.
    bannerView->events.loaded = [&log] { log.info("HandleAdLoaded event received."); };
    bannerView->events.failedToLoad = [&log](const std::string& message) {
        log.info("HandleFailedToReceiveAd event received with message: " + message);
    };
    bannerView->events.opening = [&log] { log.info("HandleAdOpened event received"); };
    bannerView->events.closed = [&log] {
        log.info("HandleAdClosing event received");
        log.info("HandleAdClosed event received");
    };
    bannerView->events.leavingApplication = [&log] {
        log.info("HandleAdLeftApplication event received");
    };
    bannerView->loadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& adID) {
    // Kept so that ReinitializeIterstitial can ask for the same ad unit again.
    interstitialID = adID;
    interstitial = admobOf(world_).newInterstitial(adID);
    engine::Log& log = world_.log();
    auto& events = interstitial->events;
    events.loaded = [&log] { log.info("HandleInterstitialLoaded event received."); };
    events.failedToLoad = [this](const std::string& message) {
        HandleInterstitialFailedToLoad(message);
    };
    events.opening = [&log] { log.info("HandleInterstitialOpened event received"); };
    events.closed = [this, &log] {
        log.info("HandleInterstitialClosing event received");
        HandleInterstitialClosed();
    };
    events.leavingApplication = [&log] {
        log.info("HandleInterstitialLeftApplication event received");
    };
    // Comes after the handlers are set, so no event of this load can be missed.
    interstitial->loadAd(createAdRequest());
    interstitialShowed = false;
}

bool AdMob::ShowInterstitial() {
    if (interstitialShowed || interstitialStopped) {
        world_.log().info("Interstitial already showed");
        return false;
    }
    if (!interstitial || !interstitial->isLoaded()) {
        world_.log().info("Interstitial is not ready yet.");
        return false;
    }
    // show returns no result here, so the loaded state is read again below to learn whether the ad
    // was used up.
    interstitial->show();
    // Another ad already had the screen: this one is still waiting, nothing was shown.
    if (interstitial->isLoaded()) return false;
    interstitialShowed = true;
    return true;
}

void AdMob::ReinitializeIterstitial() {
    if (interstitial) interstitial->destroy();
    RequestInterstitial(interstitialID);
    interstitialShowed = false;
}

void AdMob::HandleInterstitialFailedToLoad(const std::string& message) {
    world_.log().info("HandleInterstitialFailedToLoad event received with message: " + message);
    world_.log().info("AdFailedToLoadEventArgs: " + message);
    // Holds the count before this failure: the 20th sees 19 and retries, the 21st sees 20 and
    // stops. A successful load does not reset the counter.
    const int failedBefore = interstitialFailedCounter++;
    if (failedBefore >= kRetriedFailures) {
        interstitialStopped = true;
        return;
    }
    ReinitializeIterstitial();
}

void AdMob::HandleInterstitialClosed() {
    world_.log().info("HandleInterstitialClosed event received");
    ReinitializeIterstitial();
}

} // namespace game
