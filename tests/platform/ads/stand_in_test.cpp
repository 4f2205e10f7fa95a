// The offline ad networks behave toward their caller as real ones would: loads take real
// seconds and may fail, results come back later on the main loop, a shown ad stays until
// closed, and a rewarded video is finished only when it ran to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_platform.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/admob.h"
#include "platform/ads/video_ads.h"
#include "platform/core/world.h"
#include "platform/engine_types.h"
#include "platform/media/audio_clip.h"
#include "platform/media/mixer.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace engine;
using namespace engine::ads;

namespace {

// One step of the simulated loop. The tests never sleep: "real seconds" are as many frames of this
// length as seconds() works out.
constexpr float kFrame = 1.0f / 60.0f;

// Builds a fill rule whose load takes half a second unless told otherwise, which is why many tests
// below wait 0.6 s before they show an ad.
FillRule rule(FillRule::Kind kind, float seconds = 0.5f, int failures = 0) {
    FillRule r;
    r.kind = kind;
    r.loadSeconds = seconds;
    r.failures = failures;
    return r;
}

// A world with a small fill plan and a journal of what an ad reported. The member order matters:
// ads is bound from world in its initialiser, so world has to be declared before it.
struct AdsWorld : ::testing::Test {
    World world;
    AdPlatform& ads = adPlatformOf(world);
    std::vector<std::string> events;

    // Short times keep the frame counts low: an interstitial can be closed after 1 s and a video
    // runs 2 s. The "none" mode is merely on offer here; until useMode picks it, "net" fills every
    // load.
    AdsWorld() {
        registerEngineTypes(world);
        FillPlan plan;
        plan.networks["net"] = rule(FillRule::Kind::Always);
        plan.interstitialCloseSeconds = 1;
        plan.videoSeconds = 2;
        plan.modes["none"] = rule(FillRule::Kind::Never);
        ads.setPlan(plan);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame. A bare cast could lose one:
    // 0.4 s is 24 frames, but a quotient of 23.9999 would be cut to 23.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Every callback is set before the ad is handed out, so nothing is missed once load() is
    // called. The lambdas write into this fixture's events, so the ad must not report after the
    // fixture is gone. The flag given to closed becomes part of the text, which lets one
    // comparison check both the order and whether the video counted as finished.
    std::shared_ptr<StandInAd> recorded(AdKind kind) {
        auto ad = ads.newAd("net", kind);
        ad->callbacks.loaded = [this] { events.push_back("loaded"); };
        ad->callbacks.failedToLoad = [this](const std::string& e) {
            events.push_back("failed " + e);
        };
        ad->callbacks.opened = [this] { events.push_back("opened"); };
        ad->callbacks.completed = [this] { events.push_back("completed"); };
        ad->callbacks.closed = [this](bool f) {
            events.push_back(f ? "closed finished" : "closed");
        };
        return ad;
    }
};

TEST_F(AdsWorld, ALoadAnswersAfterItsRealSecondsAndNeverInsideTheCall) {
    auto ad = recorded(AdKind::Interstitial);
    world.time().setTimeScale(0); // real seconds: a paused game does not hold the network up
    ad->load();
    EXPECT_TRUE(events.empty()) << "no answer inside the call that asked";
    // 24 frames make 0.4 s, short of the 0.5 s load. The 0.2 s below bring the total to 0.6 s,
    // just past it.
    seconds(0.4f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ad->isLoading());
    seconds(0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->isLoaded());
}

// Zero seconds is the edge where an answer could slip out of load() itself. Callers may rely on
// load() returning first, so the result has to wait for the next frame.
TEST_F(AdsWorld, AZeroSecondLoadStillAnswersOnTheLoopNotInTheCall) {
    FillPlan plan = ads.plan();
    // The plan is changed in a copy and takes effect through setPlan, before the ad asks for its
    // load.
    plan.networks["net"].loadSeconds = 0;
    ads.setPlan(plan);
    auto ad = recorded(AdKind::Interstitial);
    ad->load();
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdsWorld, OfflineEveryLoadFailsWhateverThePlanSays) {
    // The plan still says that "net" fills, so the failure can come from the lost connection
    // alone. A failed load leaves nothing to show, and the refused show() must not occupy the
    // screen.
    servicesOf(world).setInternetReachable(false);
    auto ad = recorded(AdKind::Interstitial);
    ad->load();
    seconds(1);
    EXPECT_EQ(events, std::vector<std::string>{"failed network unreachable"});
    EXPECT_FALSE(ad->show());
    EXPECT_FALSE(ads.screenBusy());
}

TEST_F(AdsWorld, AModeReplacesEveryNetworksFillAndAnUnknownModeIsRefused) {
    std::string error;
    // A refused mode gives its own name back in the error, so that a mistyped switch can be found.
    EXPECT_FALSE(ads.useMode("sometimes", error));
    EXPECT_NE(error.find("sometimes"), std::string::npos);
    ASSERT_TRUE(ads.useMode("none", error));
    auto ad = recorded(AdKind::Interstitial);
    ad->load();
    seconds(1);
    // The reason differs from the offline one: the network was reached but had no ad, although the
    // rule of "net" is Always.
    EXPECT_EQ(events, std::vector<std::string>{"failed no fill"});
}

TEST_F(AdsWorld, AShownInterstitialSuspendsTheGameUntilClosedAfterItsCountdown) {
    auto ad = recorded(AdKind::Interstitial);
    ad->load();
    seconds(0.6f);
    world.time().setTimeScale(1);
    // Taken right before show() and compared exactly below: behind the ad not even one frame's
    // worth may be added to game time.
    const double gameTimeBefore = world.time().time();
    ASSERT_TRUE(ad->show());
    EXPECT_FALSE(ad->show()) << "an ad on the screen is not shown twice";
    seconds(0.5f);
    EXPECT_EQ(world.time().time(), gameTimeBefore) << "game time stands still behind the ad";
    EXPECT_EQ(world.time().timeScale(), 1) << "the time scale itself is not touched";
    EXPECT_TRUE(mixerOf(world).suspended());
    EXPECT_FALSE(ads.closeScreen()) << "the close button waits for the countdown";
    EXPECT_FALSE(world.findPath("AdOverlay/Panel/Close")->activeInHierarchy());
    // 0.5 s and 0.6 s make 1.1 s, past the 1 s countdown, so the close button appears and
    // closeScreen() now succeeds.
    seconds(0.6f);
    EXPECT_TRUE(world.findPath("AdOverlay/Panel/Close")->activeInHierarchy());
    EXPECT_TRUE(world.findPath("AdOverlay/Panel/Mark")->activeInHierarchy());
    EXPECT_TRUE(ads.closeScreen());
    EXPECT_FALSE(world.time().suspended());
    EXPECT_FALSE(mixerOf(world).suspended());
    // These frames let game time move on and give the closed callback its turn on the loop before
    // events is compared. A single "opened" in that list also shows that the refused second show()
    // reported nothing.
    frames(2);
    EXPECT_GT(world.time().time(), gameTimeBefore) << "and goes on once it is closed";
    EXPECT_FALSE(world.findPath("AdOverlay/Panel")->activeInHierarchy());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
}

TEST_F(AdsWorld, MusicStandsStillBehindAnAdAndGoesOnWhereItWas) {
    auto clip = std::make_shared<AudioClip>();
    clip->channels = 1;
    // Ten seconds of mono sound at 44100 Hz, far more than the 2.3 s this test runs, so the voice
    // cannot end by itself and pass for a halted one.
    clip->editSamples().assign(44100 * 10, 0.1f);
    Mixer& mixer = mixerOf(world);
    const VoiceId music = mixer.start(clip, {});
    auto ad = recorded(AdKind::Interstitial);
    ad->load();
    seconds(0.6f);
    const float before = mixer.voiceTime(music);
    ASSERT_TRUE(ad->show());
    seconds(1.2f);
    EXPECT_NEAR(mixer.voiceTime(music), before, 1e-3f) << "nothing moves on behind the ad";
    // Filled with ones so that silence has to be written: a mixer that returned early would leave
    // them standing. 32 stereo frames take up all 64 floats.
    std::vector<float> out(64, 1);
    mixer.mix(out.data(), 32, 44100);
    EXPECT_EQ(out, std::vector<float>(64, 0.0f)) << "and nothing is heard";
    ads.closeScreen();
    seconds(0.5f);
    // Only the half second after closing may count. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(mixer.voiceTime(music), before + 0.5f, 0.05f);
}

TEST_F(AdsWorld, ARewardedVideoIsFinishedOnlyWhenItRanToItsEnd) {
    struct Case {
        float watchSeconds;
        std::vector<std::string> expected;
    };
    // The video lasts 2 s. Closed after 0.5 s it reports neither completion nor a finished close;
    // after 2.2 s it reports completed first and then a close marked as finished.
    for (const Case& c : {Case{0.5f, {"loaded", "opened", "closed"}},
                          Case{2.2f, {"loaded", "opened", "completed", "closed finished"}}}) {
        // Both cases share one fixture, so the first one's events must go before the second ad
        // reports.
        events.clear();
        auto ad = recorded(AdKind::RewardedVideo);
        ad->load();
        seconds(0.6f);
        ASSERT_TRUE(ad->show());
        seconds(c.watchSeconds);
        EXPECT_TRUE(ads.closeScreen()) << "a video can always be closed";
        frames(1);
        EXPECT_EQ(events, c.expected) << "after watching " << c.watchSeconds << " s";
    }
}

TEST_F(AdsWorld, TheVideoScreenShowsItsProgressAndTheSecondsLeft) {
    auto ad = recorded(AdKind::RewardedVideo);
    ad->load();
    seconds(0.6f);
    ASSERT_TRUE(ad->show());
    seconds(0.5f);
    // Looks the label up anew at each call, so it gives the text as of the latest frame.
    auto text = [&] {
        return world.findPath("AdOverlay/Panel/Countdown")->getComponent<Text>()->text;
    };
    // After 0.5 s of 2 s, 1.5 s are left, which the label gives as 2, and the bar stands at 0.5 /
    // 2 = 0.25. The 1.6 s further down bring the total to 2.1 s, past the end.
    EXPECT_EQ(text(), "Reward in 2 s");
    EXPECT_NEAR(
        world.findPath("AdOverlay/Panel/Progress/Fill")->getComponent<Image>()->fillAmount(), 0.25f,
        0.02f);
    EXPECT_TRUE(world.findPath("AdOverlay/Panel/Close")->activeInHierarchy())
        << "a video can be skipped at once";
    seconds(1.6f);
    EXPECT_EQ(text(), "Reward earned");
}

TEST_F(AdsWorld, ADisposedAdDropsAResultStillOnItsWay) {
    auto ad = recorded(AdKind::Interstitial);
    ad->load();
    // The load is still under way here. The test keeps its own pointer to the ad, so the silence
    // comes from dispose() and not from the object having gone away; one second is twice what the
    // load needs.
    ad->dispose();
    seconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->isLoaded());
}

TEST_F(AdsWorld, TheVideoNetworkReportsSkippedAndFinishedThroughItsResultCallback) {
    VideoAdsSdk& v = videoAdsOf(world);
    FillPlan plan = ads.plan();
    // The rule has to be in place before initialize(), since that starts the first load without a
    // call from the game.
    plan.networks["videoads"] = rule(FillRule::Kind::Always);
    ads.setPlan(plan);
    EXPECT_FALSE(v.isReady("rewardedVideo")) << "nothing is ready before initialisation";
    v.initialize("game", false);
    seconds(0.6f);
    std::vector<VideoAdResult> results;
    VideoAdShowOptions o;
    // The same options serve all three shows, so results gathers their outcomes in order: closed
    // early, watched to the end, and an unknown placement.
    o.resultCallback = [&](VideoAdResult r) { results.push_back(r); };
    ASSERT_TRUE(v.isReady("rewardedVideo"));
    v.show("rewardedVideo", o);
    seconds(0.5f);
    ads.closeScreen();
    frames(1);
    seconds(0.6f); // the network loads its next video by itself
    ASSERT_TRUE(v.isReady("rewardedVideo"));
    v.show("rewardedVideo", o);
    seconds(2.1f);
    ads.closeScreen();
    frames(1);
    EXPECT_EQ(results,
              (std::vector<VideoAdResult>{VideoAdResult::Skipped, VideoAdResult::Finished}));
    // A placement nobody knows still answers through the callback, so a caller waiting for a
    // result is not left hanging.
    v.show("nowhere", o);
    frames(1);
    EXPECT_EQ(results.back(), VideoAdResult::Failed);
}

TEST(FillDecider, EachRuleFillsAsItSays) {
    struct Case {
        const char* name;
        FillRule rule;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"always", rule(FillRule::Kind::Always), {true, true, true}},
        {"never", rule(FillRule::Kind::Never), {false, false, false}},
        {"fail twice then fill", rule(FillRule::Kind::FailFirst, 1, 2), {false, false, true, true}},
    };
    for (const auto& c : cases) {
        // A fresh decider for each case, as it keeps count of earlier loads. With two failures
        // set, loads one and two fail and the third and fourth fill.
        FillDecider d;
        std::vector<bool> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(d.nextLoadFills("n", c.rule));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(FillDecider, RandomFillIsRepeatableForASeedAndNeitherAlwaysNorNever) {
    FillRule r = rule(FillRule::Kind::Random);
    r.chance = 0.5f;
    // Two deciders with the same seed must agree at every draw, not just in their totals.
    FillDecider a(7), b(7);
    int fills = 0;
    for (int i = 0; i < 200; ++i) {
        const bool x = a.nextLoadFills("n", r);
        EXPECT_EQ(x, b.nextLoadFills("n", r));
        fills += x;
    }
    // At a chance of 0.5, 200 loads should fill about 100 times with a standard deviation near 7,
    // so the bounds of 60 and 140 lie more than five deviations out.
    EXPECT_GT(fills, 60);
    EXPECT_LT(fills, 140);
}

TEST(FillPlan, ReadsNetworksModesAndPicturesAndNamesABadEntry) {
    FillPlan plan;
    std::string error;
    ASSERT_TRUE(parseFillPlan(nlohmann::json::parse(R"({
      "loadSeconds": 2, "videoSeconds": 9,
      "networks": {"admob": {"fill": "failFirst", "failures": 3}},
      "modes": {"none": {"fill": "never"}},
      "houseAds": [{"picture": "textures/a.png", "caption": "A"}]})"),
                              plan, error))
        << error;
    EXPECT_EQ(plan.ruleFor("admob").kind, FillRule::Kind::FailFirst);
    EXPECT_EQ(plan.ruleFor("admob").failures, 3);
    EXPECT_EQ(plan.ruleFor("admob").loadSeconds, 2) << "a network takes the plan's load time";
    // A network the plan does not list still gets a rule, and that rule fills.
    EXPECT_EQ(plan.ruleFor("other").kind, FillRule::Kind::Always);
    EXPECT_EQ(plan.videoSeconds, 9);
    EXPECT_EQ(plan.houseAds.size(), 1u);
    EXPECT_FALSE(parseFillPlan(
        nlohmann::json::parse(R"({"networks": {"admob": {"fill": "often"}}})"), plan, error));
    // The error gives the path to the bad entry, so that it can be found in a long plan.
    EXPECT_NE(error.find("networks.admob.fill"), std::string::npos) << error;
    EXPECT_FALSE(parseFillPlan(nlohmann::json::parse(R"({"videoSeconds": -1})"), plan, error));
}

// Reads the real asset folder instead of the fixture's plan, so a broken data file or a missing
// picture fails here and not in the running game.
TEST(FillPlan, TheShippedPlanReadsAndOffersTheThreeSwitchModes) {
    World world(WorldOptions{HAULROAD_ASSET_DIR});
    registerEngineTypes(world);
    std::string error;
    ASSERT_TRUE(adPlatformOf(world).loadPlan("data/ad_networks.json", error)) << error;
    for (const char* mode : {"fill", "none", "flaky"})
        EXPECT_TRUE(adPlatformOf(world).useMode(mode, error)) << mode;
    const auto& pictures = adPlatformOf(world).plan().houseAds;
    EXPECT_GE(pictures.size(), 3u);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        EXPECT_NE(adPlatformOf(world).housePicture(static_cast<int>(i)), nullptr)
            << pictures[i].picture;
}

} // namespace
