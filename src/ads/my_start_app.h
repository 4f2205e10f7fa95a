// The StartApp adapter: an interstitial (iAd) and a rewarded video (wAd) loaded once at
// start, and a banner (bAd) shown at start when the mediation asks for it. A finished
// rewarded video rescues the truck through the mediation.
#pragma once

#include <memory>

#include "platform/ads/startapp.h"
#include "platform/core/component.h"

namespace game {

class myStartApp : public engine::Behaviour {
    HR_TYPE(myStartApp, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<myStartApp>& t) {
        t.op("loadStartAppInstential", &myStartApp::loadStartAppInstential)
            .op("loadStartAppRewarded", &myStartApp::loadStartAppRewarded)
            .op("showStartAppBanner", &myStartApp::showStartAppBanner);
    }

    void start() override;

    void loadStartAppInstential();
    void loadStartAppRewarded();
    bool showStartAppInstential();
    bool showStartAppRewarded();
    void showStartAppBanner();

    std::unique_ptr<engine::ads::StartAppInterstitial> iAd, wAd;
    std::unique_ptr<engine::ads::StartAppBanner> bAd;

  private:
    void ensureObjects();
};

} // namespace game
