// The ad test panel's Audience Network wrapper against the mediation's: the same network
// lines, but a failed load keeps what was loaded, and its rewarded video never shows.
#include <gtest/gtest.h>

#include "ads/facebook_ads.h"
#include "ads/fb_manager.h"
#include "ads_fixture.h"

using namespace testing_support;
using engine::ads::FillRule;

namespace {

constexpr const char* kTestPanel =
    R"({"objects": [{"name": "AdTests", "components": [
        {"type": "FacebookADS", "fields": {"FacebookInterstitialId": "i"}},
        {"type": "Adtesting"}]}]})";

TEST(FacebookADS, ItsInterstitialShowsButItsRewardedVideoNever) {
    AdsWorld w;
    w.plan({{"audience", FillRule::Kind::Always}});
    ASSERT_EQ(w.load(kTestPanel), "");
    w.seconds(1);
    auto* panel = w.world->findObjectOfType<game::Adtesting>();
    auto* fb = w.world->findObjectOfType<game::FacebookADS>();
    ASSERT_TRUE(fb->isLoaded);
    ASSERT_TRUE(fb->isLoadedrewarded) << "the video loads; only the switch to show it is off";
    EXPECT_TRUE(w.world->log().contains("Interstitial ad loaded."));
    EXPECT_TRUE(w.world->log().contains("RewardedVideo ad loaded."));

    panel->FBREWADED();
    w.frames(2);
    EXPECT_EQ(w.onScreen(), "-");
    w.seconds(0.5f);
    ASSERT_TRUE(fb->isLoadedrewarded);
    fb->Facebook_Show_Ads_Rewarded();
    w.frames(2);
    EXPECT_EQ(w.onScreen(), "-") << "a loaded video stays unshown";

    w.seconds(0.5f);
    ASSERT_TRUE(fb->isLoaded);
    fb->Facebook_Interstitial_Ads_Show();
    w.frames(2);
    EXPECT_EQ(w.onScreen(), "audience");
    // Each show asks for the next interstitial at once, with no poll behind it.
    w.seconds(0.6f);
    w.ads.closeScreen();
    w.seconds(0.5f);
    EXPECT_TRUE(fb->isLoaded);
    fb->Facebook_Interstitial_Ads_Show();
    w.frames(2);
    EXPECT_EQ(w.onScreen(), "audience");
}

// What a failed load does to an interstitial that had already loaded, per wrapper.
TEST(AudienceWrappers, AFailedLoadClearsTheMediationsFlagButNotTheTestPanels) {
    struct Case {
        const char* scene;
        bool loadedAfterFailure;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "FB", "components": [{"type": "FBManager", "fields": {"InitID": "i"}}]}]})",
         false},
        {kTestPanel, true},
    };
    for (const Case& c : cases) {
        AdsWorld w;
        w.plan({{"audience", FillRule::Kind::Always}});
        ASSERT_EQ(w.load(c.scene), "");
        w.seconds(0.5f);
        bool* loaded = nullptr;
        std::function<void()> reload;
        if (auto* fb = w.world->findObjectOfType<game::FBManager>()) {
            loaded = &fb->isLoaded;
            reload = [fb] { fb->LoadInterstitial(); };
        } else {
            auto* ads = w.world->findObjectOfType<game::FacebookADS>();
            loaded = &ads->isLoaded;
            reload = [ads] { ads->LoadInterstitial(); };
        }
        ASSERT_TRUE(*loaded) << c.scene;
        w.plan({});
        reload();
        w.seconds(0.5f);
        EXPECT_TRUE(w.world->log().contains("Interstitial ad failed to load with error: no fill"));
        EXPECT_EQ(*loaded, c.loadedAfterFailure) << c.scene;
    }
}

} // namespace
