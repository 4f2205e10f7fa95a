// What a rewarded video pays: the rescue of the truck, once, when a video of the video
// network or of StartApp ran to its end; nothing for a skipped one, nothing elsewhere.
#include <gtest/gtest.h>

#include "ads/fb_manager.h"
#include "ads/my_start_app.h"
#include "ads_fixture.h"
#include "vehicle/recovery.h"

using namespace testing_support;
using engine::ads::FillRule;

namespace {

/// A mediation with a rescue countdown beside it that counts its rewards.
struct RescueWorld : AdsWorld {
    game::rewardedTimer* timer = nullptr;

    // `sequence` is the JSON of one sequence, which the tests then show as number 0. Networks not
    // named in `fills` never fill.
    void build(const char* sequence, std::map<std::string, FillRule::Kind> fills) {
        plan(fills);
        ASSERT_EQ(loadMediation(std::string("[") + sequence + "]",
                                R"(, {"name": "Rescue", "components": [{"type": "rewardedTimer"}]},
                                     {"name": "Panel", "id": "panel"})"),
                  "");
        timer = world->findObjectOfType<game::rewardedTimer>();
        // Gives the networks time to finish their 0.2 s loads before a test asks for a video.
        seconds(1);
    }
    /// Starts the countdown, asks for the rescue video and watches it for `s` seconds.
    void watch(float s) {
        // Each call arms the countdown afresh, so one test can watch several videos in turn. The
        // starting 4 differs from the 6 that a rescue leaves behind.
        timer->istrue = true;
        timer->timee = 4;
        manager()->ShowSequence(0);
        seconds(s);
        // Videos run 1 s in this plan, so closing after 1.2 s counts as finished and after 0.3 or
        // 0.4 s as skipped.
        ads.closeScreen();
        frames(2);
    }
    // A rescue stops the countdown and puts `timee` at 6. Both are checked, because a countdown
    // that merely stopped would not have climbed from 4 to 6.
    bool rescued() const { return !timer->istrue && timer->timee == 6; }
};

TEST(RewardedVideos, AFinishedVideoOfAPayingNetworkRescuesOnceAndASkippedOneNot) {
    struct Case {
        const char* sequence;
        const char* network;
        float watchSeconds;
        bool rescued;
    };
    // In the third case the video network has no fill, so the failover to StartApp earns the
    // rescue. The last two videos run to their end too, but their networks do not pay.
    for (
        const Case c : {
            Case{R"({"adSequence": ["STARTAPPREWARDEDVIDEO"], "skipFirst": false})", "startapp",
                 1.2f, true},
            Case{R"({"adSequence": ["STARTAPPREWARDEDVIDEO"], "skipFirst": false})", "startapp",
                 0.4f, false},
            Case{
                R"({"adSequence": ["VIDADSREWARDEDVIDEO"], "failOver": "STARTAPPREWARDEDVIDEO", "skipFirst": false})",
                "startapp", 1.2f, true},
            Case{R"({"adSequence": ["CHARTBOOSTREWARDEDVIDEO"], "skipFirst": false})", "chartboost",
                 1.2f, false},
            Case{R"({"adSequence": ["FACEBOOKREWARDEDVIDEO"], "skipFirst": false})", "audience",
                 1.2f, false},
        }) {
        RescueWorld w;
        w.build(c.sequence, {{c.network, FillRule::Kind::Always}});
        // Chartboost has nothing cached at its first show, so without this extra attempt watch()
        // would find no video and the case would pass without testing the reward.
        if (std::string(c.network) == "chartboost") {
            w.manager()->ShowSequence(0); // the first attempt initialises and caches
            w.seconds(1);
        }
        w.watch(c.watchSeconds);
        EXPECT_EQ(w.rescued(), c.rescued) << c.sequence << " watched " << c.watchSeconds << " s";
        if (!c.rescued) {
            // A missing reward must leave the countdown running, not just keep `timee` away from
            // 6.
            EXPECT_TRUE(w.timer->istrue) << "the countdown goes on";
        }
    }
}

TEST(RewardedVideos, TheVideoNetworkPaysWhenFinishedAndLogsASkip) {
    RescueWorld w;
    w.build(R"({"adSequence": ["VIDADSREWARDEDVIDEO"], "skipFirst": false})",
            {{"videoads", FillRule::Kind::Always}});
    // This call only starts the network; the second of waiting below lets its first video load.
    w.manager()->ShowSequence(0); // initialises the network: nothing ready yet
    EXPECT_FALSE(w.ads.screenBusy());
    w.seconds(1);
    w.watch(0.3f);
    EXPECT_FALSE(w.rescued());
    EXPECT_TRUE(w.world->log().contains("Ad skipped. Son, I am dissapointed in you"));
    // Leaves time for the next video to load after the skipped one.
    w.seconds(1);
    w.watch(1.2f);
    // The skip did not use up the reward: watch() set the countdown back to 4, and the second,
    // finished video pays.
    EXPECT_TRUE(w.rescued());
    EXPECT_TRUE(w.world->log().contains("Ad Finished. Rewarding player..."));
}

TEST(RewardedVideos, TheStartAppVideoWaitsToBeAskedForAndARewardWithoutARescueDoesNothing) {
    AdsWorld w;
    w.plan({{"startapp", FillRule::Kind::Always}});
    ASSERT_EQ(w.loadMediation(R"([{"adSequence": ["STARTAPPREWARDEDVIDEO"], "skipFirst": false}])"),
              "");
    // Far longer than the 0.2 s load, so the empty screen is not just a video still loading.
    w.seconds(2);
    EXPECT_FALSE(w.ads.screenBusy()) << "a loaded video does not put itself on the screen";
    w.manager()->ShowSequence(0);
    ASSERT_EQ(w.onScreen(), "startapp");
    w.seconds(1.2f);
    w.ads.closeScreen();
    w.frames(2);
    // The scene has no `rewardedTimer`, so the rescue hook finds no countdown in this world; the
    // log shows that the completion was still reported.
    EXPECT_TRUE(w.world->log().contains("VideoCompleted")) << "no rescue countdown: nothing else";
}

TEST(FBManagerLoads, WithNoFillTheInterstitialIsAskedForEverySecond) {
    AdsWorld w;
    w.plan({});
    ASSERT_EQ(w.loadMediation(R"([])"), "");
    // Lets the loads made at start-up happen first, so that `before` leaves them out of the count.
    w.frames(1);
    const int before = w.ads.loadsOf("audience");
    // The window holds three polls of two loads each, which makes 6. The extra 0.05 s keeps the
    // third poll clear of the window's edge.
    w.seconds(3.05f);
    // Interstitial and rewarded video (isRewardedUsed): one load each per second.
    EXPECT_EQ(w.ads.loadsOf("audience") - before, 6);
}

TEST(FBManagerLoads, ALoadSlowerThanTheOneSecondPollIsLeftToFinish) {
    AdsWorld w;
    engine::ads::FillPlan p;
    // Set by hand because plan() fixes loads at 0.2 s, too short to overlap a poll.
    p.networks["audience"].loadSeconds = 2.5f;
    w.ads.setPlan(p);
    ASSERT_EQ(w.loadMediation(R"([])"), "");
    // A load begun at the start ends at about 2.5 s. Had the poll at 2 s restarted it, it would
    // end near 4.5 s and `isLoaded` would still be false here.
    w.seconds(3);
    auto* fb = w.world->findObjectOfType<game::FBManager>();
    EXPECT_TRUE(fb->isLoaded) << "the poll did not replace the load under way";
    EXPECT_TRUE(fb->ShowInterstitial());
}

TEST(FBManagerLoads, ARewardedShowWithRewardedVideosOffIsRefusedAndLoadsNothing) {
    AdsWorld w;
    w.plan({{"audience", FillRule::Kind::Always}});
    // `isRewardedUsed` is left unset here, unlike in loadMediation(), which turns it on.
    ASSERT_EQ(w.load(R"({"objects": [{"name": "FB", "components": [{"type": "FBManager"}]}]})"),
              "");
    w.seconds(1);
    auto* fb = w.world->findObjectOfType<game::FBManager>();
    const int before = w.ads.loadsOf("audience");
    EXPECT_FALSE(fb->ShowRewardedVideo());
    // No frame runs between the two counts, so a poll cannot add to them and any difference would
    // come from the refused show itself.
    EXPECT_EQ(w.ads.loadsOf("audience"), before);
}

} // namespace
