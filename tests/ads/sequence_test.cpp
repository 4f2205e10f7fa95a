// Which network a sequence asks, request by request, and when its fail-over runs.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <tuple>
#include <vector>

#include "ads/fb_manager.h"
#include "ads_fixture.h"

using namespace testing_support;
using Kind = engine::ads::FillRule::Kind;

namespace {

// One row of the table test below: a sequence, the networks that have ads, and the expected
// picture after each request.
struct SequenceCase {
    const char* name;
    // A single object; the test puts the square brackets round it to make the one-element list
    // that loadMediation is given.
    const char* sequence; // one AdSequence as scene JSON
    // A network missing from this map has nothing ready, as admob in the third row.
    std::map<std::string, Kind> fills;
    // "-" stands for an empty screen. The length also sets how many requests the test makes.
    std::vector<std::string> shown; // what each request puts on the screen
};

// Each row runs in its own world, so order does not matter. In the EMPTY row, request 1 takes
// position 0 and leaves the screen blank although the fail-over could fill, request 2 shows admob
// from position 1, and request 3 wraps back to the blank turn. Rows that leave out skipFirst get
// the skipped first request.
const std::vector<SequenceCase> kCases = {
    {"skip-first: the first request shows nothing, then the rotation runs and wraps",
     R"({"adSequence": ["ADMOBINTERSTITIAL", "FACEBOOK"], "failOver": "STARTAPP"})",
     {{"admob", Kind::Always}, {"audience", Kind::Always}, {"startapp", Kind::Always}},
     {"-", "admob", "audience", "admob"}},
    {"without skip-first the first request already shows position 0",
     R"({"adSequence": ["FACEBOOK"], "failOver": "EMPTY", "skipFirst": false})",
     {{"audience", Kind::Always}},
     {"audience", "audience"}},
    {"a network with nothing ready hands over to the fail-over and the rotation moves on",
     R"({"adSequence": ["ADMOBINTERSTITIAL", "FACEBOOK"], "failOver": "FACEBOOK", "skipFirst": false})",
     {{"audience", Kind::Always}},
     {"audience", "audience", "audience"}},
    {"a network that never fills, with an EMPTY fail-over, shows nothing ever",
     R"({"adSequence": ["ADMOBINTERSTITIAL"], "failOver": "EMPTY", "skipFirst": false})",
     {{"audience", Kind::Always}},
     {"-", "-", "-"}},
    {"EMPTY in the rotation counts as shown: its turn does not try the fail-over",
     R"({"adSequence": ["EMPTY", "ADMOBINTERSTITIAL"], "failOver": "FACEBOOK", "skipFirst": false})",
     {{"admob", Kind::Always}, {"audience", Kind::Always}},
     {"-", "admob", "-", "admob"}},
    {"a value outside the networks counts as shown too",
     R"({"adSequence": [12], "failOver": "FACEBOOK", "skipFirst": false})",
     {{"audience", Kind::Always}},
     {"-", "-"}},
    {"the video network's first show initialises it and fails over; then it shows itself",
     R"({"adSequence": ["VIDADS"], "failOver": "FACEBOOK", "skipFirst": false})",
     {{"videoads", Kind::Always}, {"audience", Kind::Always}},
     {"audience", "videoads"}},
    {"Chartboost initialised by the mediation: first attempt caches and fails over",
     R"({"adSequence": ["CHARTBOOST"], "failOver": "FACEBOOK", "skipFirst": false})",
     {{"chartboost", Kind::Always}, {"audience", Kind::Always}},
     {"audience", "chartboost", "chartboost"}},
    {"StartApp's interstitial is loaded once at start and not again",
     R"({"adSequence": ["STARTAPP"], "failOver": "EMPTY", "skipFirst": false})",
     {{"startapp", Kind::Always}},
     {"startapp", "-"}},
};

TEST(AdSequences, EachRequestAsksTheNextNetworkAndFailsOverOnce) {
    for (const auto& c : kCases) {
        AdsWorld w;
        // The plan must be in place before the mediation loads, because the adapters begin loading
        // at start-up.
        w.plan(c.fills);
        // A load error ends the whole test here, so the rows after it are not run.
        ASSERT_EQ(w.loadMediation(std::string("[") + c.sequence + "]"), "") << c.name;
        w.seconds(1); // the adapters' start-up loads come back
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            w.manager()->ShowSequence(0);
            // Read while the ad is still up; closing it afterwards frees the screen for the next
            // request.
            shown.push_back(w.onScreen());
            w.closeAndReload();
        }
        // Comparing the whole list makes a failure print every request of the row, not just the
        // first wrong one.
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_FALSE(w.ads.screenBusy()) << c.name;
    }
}

// Counts loads instead of looking at the screen, since nothing fills and the screen would stay
// blank either way. FACEBOOK is the case in question; the other two fail-overs show that the
// expected count is the same without a repeat.
TEST(AdSequences, AFailOverEqualToTheFailingNetworkIsNotAskedTwice) {
    for (const char* failOver : {"FACEBOOK", "EMPTY", "ADMOBINTERSTITIAL"}) {
        AdsWorld w;
        w.plan({});
        ASSERT_EQ(w.loadMediation(std::string(R"([{"adSequence": ["FACEBOOK"], "failOver": ")") +
                                  failOver + R"(", "skipFirst": false}])"),
                  "");
        // Lets the start-up load finish first, so that the count taken next already includes it.
        w.seconds(0.5f);
        // Each show attempt on the Audience Network with nothing ready starts one load.
        const int before = w.ads.loadsOf("audience");
        w.manager()->ShowSequence(0);
        // Asking the same network again as its own fail-over would make this 2.
        EXPECT_EQ(w.ads.loadsOf("audience") - before, 1) << "fail-over " << failOver;
    }
}

// Seven sequences give the valid ids 0 to 6, so 7 is the first one past the end, -1 lies below the
// start, and 3 is valid but has an empty rotation.
TEST(AdSequences, AnIdOutsideTheSequencesOrAnEmptyRotationChangesNothing) {
    AdsWorld w;
    w.plan({{"admob", Kind::Always}});
    std::string seven = "[";
    for (int i = 0; i < 7; ++i)
        seven += std::string(i ? "," : "") +
                 (i == 3 ? R"({"adSequence": []})" : R"({"adSequence": ["ADMOBINTERSTITIAL"]})");
    ASSERT_EQ(w.loadMediation(seven + "]"), "");
    w.seconds(1);
    game::AdManager* m = w.manager();
    // This request is the skipped first one: it makes sequence 1 current but shows nothing, so an
    // ad seen in the loop below could only come from the ids tried there.
    m->ShowSequence(1);
    EXPECT_EQ(m->currentSeqNum, 1);
    for (int id : {7, -1, 3}) {
        m->ShowSequence(id);
        EXPECT_EQ(m->currentSeqNum, 1) << id;
        EXPECT_EQ(w.onScreen(), "-") << id;
    }
    EXPECT_TRUE(m->adSequences[3].isFirst) << "an empty rotation keeps its first request";
    // Ids are recorded in call order before they are judged by effect: the ones that changed
    // nothing are listed too.
    EXPECT_EQ(m->requested, (std::vector<int>{1, 7, -1, 3}));
}

TEST(ReleaseDate, AValidDateIsLocalMidnightAndAnInvalidOneLeavesTheDefault) {
    // A value midnight in 2027 cannot have, so an untouched result is easy to tell from a written
    // one.
    long long t = -7;
    ASSERT_TRUE(game::localMidnight(1, 3, 2027, t));
    std::tm tm{};
    const std::time_t tt = static_cast<std::time_t>(t);
    // Converting back in the machine's own time zone keeps the check independent of where the test
    // runs.
    localtime_r(&tt, &tm);
    EXPECT_EQ(tm.tm_year + 1900, 2027);
    // tm_mon counts from 0, so March is 2.
    EXPECT_EQ(tm.tm_mon, 2);
    EXPECT_EQ(tm.tm_mday, 1);
    EXPECT_EQ(tm.tm_hour, 0);
    // mktime would quietly roll such dates over, 31 February 2027 becoming 3 March; here they must
    // be refused and the output left alone.
    for (auto [d, m, y] :
         {std::tuple{31, 2, 2027}, std::tuple{0, 1, 2027}, std::tuple{1, 13, 2027}}) {
        long long untouched = -7;
        EXPECT_FALSE(game::localMidnight(d, m, y, untouched)) << d << "." << m << "." << y;
        EXPECT_EQ(untouched, -7);
    }
}

TEST(AdSequences, TheFirstMediationSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    AdsWorld w;
    w.plan({});
    // skipFirst is left out, so isFirst starts true and the request below turns it false. That
    // flag is the trace by which the surviving state is recognised.
    const std::string sequences = R"([{"adSequence": ["FACEBOOK"]}])";
    ASSERT_EQ(w.loadMediation(sequences), "");
    w.frames(1);
    game::AdManager* first = w.manager();
    ASSERT_NE(first, nullptr);
    first->ShowSequence(0); // the skipped first request: the state must survive with it
    // Loading the same mediation again brings in a second manager; the frames that follow give it
    // time to remove itself.
    ASSERT_EQ(w.loadMediation(sequences), "");
    w.frames(2);
    const auto managers = w.world->findObjectsOfType<game::AdManager>();
    ASSERT_EQ(managers.size(), 1u);
    // The count alone would also pass if the copy had replaced the original, so the pointer is
    // compared as well.
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(w.world->findObjectsOfType<game::FBManager>().size(), 1u)
        << "the copy's adapters go with it";
    EXPECT_FALSE(first->adSequences[0].isFirst);
}

} // namespace
