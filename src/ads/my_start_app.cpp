#include "ads/my_start_app.h"

#include "ads/ad_manager.h"
#include "platform/core/world.h"

namespace game {

using namespace engine::ads;

void myStartApp::ensureObjects() {
    StartAppSdk& sdk = startAppOf(world());
    if (!iAd) iAd = sdk.createInterstitial();
    if (!wAd) wAd = sdk.createInterstitial();
    if (!bAd) bAd = sdk.createBanner();
}

void myStartApp::start() {
    ensureObjects();
    iAd->loadAd(StartAppAdType::Automatic);
    loadStartAppRewarded();
    if (AdManager* m = AdManager::Instance(world()); m && m->isStartAppBanner) showStartAppBanner();
}

void myStartApp::loadStartAppInstential() {
    ensureObjects();
    iAd->loadAd(StartAppAdType::Automatic);
}

void myStartApp::loadStartAppRewarded() {
    ensureObjects();
    // Loaded ahead and kept for the moment a sequence asks for it: a video that put
    // itself on the screen as soon as it loaded would play over the splash or a drive
    // and could rescue a truck that never fell.
    wAd->adLoaded = [this] { log().info("StartApp rewarded video loaded"); };
    wAd->videoCompleted = [this] {
        if (AdManager* m = AdManager::Instance(world())) m->resetPlayer();
        log().info("VideoCompleted");
    };
    wAd->loadAd(StartAppAdType::Rewarded);
}

bool myStartApp::showStartAppInstential() {
    if (!iAd || !iAd->isReady()) return false;
    iAd->showAd();
    return !iAd->isReady();
}

bool myStartApp::showStartAppRewarded() {
    if (!wAd || !wAd->isReady()) return false;
    wAd->showAd();
    return !wAd->isReady();
}

void myStartApp::showStartAppBanner() {
    ensureObjects();
    AdManager* m = AdManager::Instance(world());
    bAd->showInPosition(m ? m->startAppBannerPosition : StartAppBannerPosition::Bottom);
}

} // namespace game
