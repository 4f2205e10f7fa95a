// The AdMob adapter: its retry rule after failed loads, the "npa" extra, one show per
// loaded interstitial.
#include <gtest/gtest.h>

#include "ads/ad_mob.h"
#include "ads_fixture.h"
#include "platform/ads/admob.h"

using namespace testing_support;
using engine::ads::FillRule;

namespace {

struct RetryCase {
    int failuresBeforeFill;
    // Counts the first request too: 20 failures followed by a fill make 21 loads.
    int loadsAsked;
    bool stopped;
    bool shows;
};

TEST(AdMobRetry, TwentyFailuresAreRetriedAtOnceAndTheTwentyFirstStopsInterstitials) {
    // With 20 failures the 21st load still fills. With 21 the last permitted load fails as well,
    // and 40 gives the same 21 loads because the stop comes before load 22.
    for (const RetryCase c : {RetryCase{20, 21, false, true}, RetryCase{21, 21, true, false},
                              RetryCase{40, 21, true, false}, RetryCase{0, 1, false, true}}) {
        AdsWorld w;
        engine::ads::FillPlan p;
        p.networks["admob"].kind = FillRule::Kind::FailFirst;
        p.networks["admob"].failures = c.failuresBeforeFill;
        // Twenty-one loads of 0.05 s need a little over a second, so the 5 s wait below covers the
        // longest chain of retries.
        p.networks["admob"].loadSeconds = 0.05f;
        w.ads.setPlan(p);
        game::AdMob admob(*w.world);
        admob.RequestInterstitial("unit");
        w.seconds(5);
        EXPECT_EQ(w.ads.loadsOf("admob"), c.loadsAsked) << c.failuresBeforeFill << " failures";
        EXPECT_EQ(admob.interstitialStopped, c.stopped) << c.failuresBeforeFill << " failures";
        EXPECT_EQ(admob.ShowInterstitial(), c.shows) << c.failuresBeforeFill << " failures";
        if (c.stopped) {
            EXPECT_TRUE(w.world->log().contains("Interstitial already showed"));
            EXPECT_FALSE(admob.ShowInterstitial()) << "and stays stopped for the launch";
        }
    }
}

TEST(AdMobRetry, SuccessesInBetweenDoNotResetTheFailureCount) {
    AdsWorld w;
    w.plan({{"admob", FillRule::Kind::Always}});
    game::AdMob admob(*w.world);
    // Starting at 20 leaves one failure to the limit. If the successful load below reset the
    // count, the later failure would only bring it to 1 and the final check would fail.
    admob.interstitialFailedCounter = 20; // failures earlier in this launch
    admob.RequestInterstitial("unit");
    w.seconds(0.5f);
    ASSERT_TRUE(admob.ShowInterstitial());
    // An empty plan means no network fills; the interstitial already on screen is unaffected.
    w.plan({});
    w.closeAndReload(); // closing requests the next one, which now fails: the 21st
    EXPECT_TRUE(admob.interstitialStopped);
}

TEST(AdMobRetry, ASecondShowBeforeTheFirstClosedIsRefused) {
    AdsWorld w;
    w.plan({{"admob", FillRule::Kind::Always}});
    game::AdMob admob(*w.world);
    admob.RequestInterstitial("unit");
    // No frame has run since the request, so the 0.2 s load cannot have finished.
    EXPECT_FALSE(admob.ShowInterstitial()) << "not loaded yet";
    EXPECT_TRUE(w.world->log().contains("Interstitial is not ready yet."));
    w.seconds(0.5f);
    EXPECT_TRUE(admob.ShowInterstitial());
    EXPECT_FALSE(admob.ShowInterstitial());
    // The test makes no second request: closing asks for the next interstitial, and the 1.5 s wait
    // afterwards covers its load.
    w.closeAndReload();
    EXPECT_TRUE(admob.ShowInterstitial()) << "closed and loaded again";
}

TEST(AdMobRequest, NpaFollowsAdmobGdpr) {
    struct Case {
        int stored; // -1 = absent
        const char* npa;
    };
    // Only a stored 1 gives "1"; an absent key and the value 2 both give "0".
    for (const Case c : {Case{-1, "0"}, Case{0, "0"}, Case{1, "1"}, Case{2, "0"}}) {
        AdsWorld w;
        if (c.stored >= 0) w.prefs->setInt("AdmobGdpr", c.stored);
        game::AdMob admob(*w.world);
        admob.RequestInterstitial("unit");
        EXPECT_EQ(engine::ads::admobOf(*w.world).lastRequest().extras.at("npa"), c.npa)
            << "AdmobGdpr " << c.stored;
    }
}

} // namespace
