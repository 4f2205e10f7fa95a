// A world with the game's types and a mediation object as the shipped prefab carries it
// (AdManager with FBManager and myStartApp), whose networks fill as each test says.
#pragma once

#include <map>
#include <string>

#include "ads/ad_manager.h"
#include "platform/ads/ad_platform.h"
#include "play/game_fixture.h"

namespace testing_support {

struct AdsWorld : GameWorld {
    engine::ads::AdPlatform& ads = engine::ads::adPlatformOf(*world);

    /// Every network named fills by its rule; the others never fill. Loads take 0.2 s,
    /// interstitials close after 0.5 s, videos run 1 s.
    void plan(const std::map<std::string, engine::ads::FillRule::Kind>& fills) {
        engine::ads::FillPlan p;
        p.fallback.kind = engine::ads::FillRule::Kind::Never;
        p.fallback.loadSeconds = 0.2f;
        for (const auto& [network, kind] : fills) {
            p.networks[network].kind = kind;
            p.networks[network].loadSeconds = 0.2f;
        }
        p.interstitialCloseSeconds = 0.5f;
        p.videoSeconds = 1;
        ads.setPlan(p);
    }
    /// Loads a scene holding only the mediation, with `sequencesJson` as its sequences.
    std::string loadMediation(const std::string& sequencesJson, const std::string& extra = "") {
        return load(R"({"objects": [{"name": "AdManager", "components": [
            {"type": "FBManager", "id": "fb", "fields": {"InitID": "i", "RewardedID": "r", "isRewardedUsed": true}},
            {"type": "myStartApp"},
            {"type": "AdManager", "fields": {"adSequences": )" +
                    sequencesJson + R"(, "mFBManager": {"ref": "fb"},
              "aSAdmobInterstitialID": "a", "aSChartboostID": "c", "aSChartboostSignature": "s",
              "aSVidAdsID": "v"}}]})" +
                    extra + "]}");
    }
    game::AdManager* manager() { return game::AdManager::Instance(*world); }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    /// The network of the ad on the screen, or "-".
    std::string onScreen() {
        const auto* s = ads.onScreen();
        return s ? s->ad->network() : "-";
    }
    /// Closes what is on the screen (after its countdown) and lets the networks reload.
    void closeAndReload() {
        if (ads.screenBusy()) {
            seconds(1.1f);
            ads.closeScreen();
        }
        seconds(1.5f);
    }
};

} // namespace testing_support
