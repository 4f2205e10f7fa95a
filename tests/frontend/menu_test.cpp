// The splash, the main menu's panels, its links behind the internet check, the menu's
// way on and out (SocailManager), the rating prompt and the run-wide GAME_ENGINE object.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "frontend/connectionavailabilty_modified.h"
#include "frontend/game_engine.h"
#include "frontend/main_manue_controller.h"
#include "frontend/rate_us_manager.h"
#include "frontend/socail_manager.h"
#include "frontend_fixture.h"
#include "platform/core/game_time.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

using frontend_test::FrontWorld;

namespace {

// The main panel starts shown and the other three hidden. The three links differ, so the recorded
// address tells which button opened it.
const char* kMenu = R"({"objects": [
  {"id": "main", "name": "MainPanel"},
  {"id": "next", "name": "NextPanel", "active": false},
  {"id": "exit", "name": "ExitPanel", "active": false},
  {"id": "nonet", "name": "NoNetwork", "active": false},
  {"name": "Menu", "components": [
    {"type": "MainManueController", "fields": {"CurrentPanel": {"ref": "main"}, "NextPanel": {"ref": "next"},
      "Exitpanel": {"ref": "exit"}, "MoreGamesURL": "https://example.org/more",
      "RateUSURL": "https://example.org/rate", "PrivacyPolicyURL": "https://example.org/privacy"}},
    {"type": "ConnectionavailabiltyModified", "fields": {"NonetworkPanel": {"ref": "nonet"}}}]}
]})";

// Looks the controller up in the world it is given, because these tests build a world of their
// own.
game::MainManueController* menu(FrontWorld& w) {
    return w.get<game::MainManueController>("Menu");
}

} // namespace

TEST(Splash, LoadsTheMenuAfterFourSecondsOfGameTime) {
    FrontWorld w(
        {{"splash",
          R"({"objects": [{"name": "Splash", "components": [{"type": "SplashManager"}]}]})"},
         {"startMenu", frontend_test::emptyScene("MenuMarker")}});
    ASSERT_EQ(w.loadNow("splash"), "");
    w.frames(1);
    // The two runs lie on either side of the four seconds: 3.9 is too early, and 3.9 + 0.2 = 4.1
    // is past the wait and leaves time for the load itself.
    w.run(3.9f);
    EXPECT_EQ(w.scene(), "splash");
    w.run(0.2f);
    EXPECT_EQ(w.scene(), "startMenu");
    EXPECT_NE(w.at("MenuMarker"), nullptr);
}

TEST(Splash, WaitsWhileTheGameIsPaused) {
    FrontWorld w(
        {{"splash",
          R"({"objects": [{"name": "Splash", "components": [{"type": "SplashManager"}]}]})"},
         {"startMenu", frontend_test::emptyScene("MenuMarker")}});
    ASSERT_EQ(w.loadNow("splash"), "");
    // Set before the first frame, so that no game time can pass. The six seconds below are longer
    // than the wait but add nothing to it at scale 0.
    w.world->time().setTimeScale(0);
    w.run(6);
    EXPECT_EQ(w.scene(), "splash");
}

// ShowLevels is a one-time request. A stored 1 opens the next panel and is set back to 0, so the
// following start shows the main panel again.
TEST(MainMenu, ShowLevelsChoosesTheOpeningPanelOnce) {
    struct Case {
        int stored;
        bool main, next;
        int after;
    };
    // 2 is no known value: the panels stay as the scene has them.
    for (Case c : {Case{0, true, false, 0}, Case{1, false, true, 0}, Case{2, true, false, 2}}) {
        FrontWorld w;
        w.prefs->setInt("ShowLevels", c.stored);
        ASSERT_EQ(w.load(kMenu), "");
        w.frames(1);
        EXPECT_EQ(w.active("MainPanel"), c.main) << c.stored;
        EXPECT_EQ(w.active("NextPanel"), c.next) << c.stored;
        EXPECT_EQ(w.prefs->getInt("ShowLevels"), c.after) << c.stored;
        // The line is logged after the reset, so it carries the new value: a stored 1 gives
        // "ShowLevels==0".
        EXPECT_TRUE(w.logged("ShowLevels==" + std::to_string(c.after))) << c.stored;
    }
}

TEST(MainMenu, PlayWritesAloneModeAndOpensTheNextPanel) {
    FrontWorld w;
    // Starts in team mode, so that the 0 read after the click must have been written by it.
    w.prefs->setInt("GameMode", 1);
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    menu(w)->PlayButtonClick();
    EXPECT_EQ(w.prefs->getInt("GameMode", -1), 0);
    EXPECT_FALSE(w.active("MainPanel"));
    EXPECT_TRUE(w.active("NextPanel"));
    menu(w)->BackToMainPanel();
    EXPECT_TRUE(w.active("MainPanel"));
    EXPECT_FALSE(w.active("NextPanel"));
}

TEST(MainMenu, TheBackKeyAsksBeforeQuittingAndOnlyFromTheMainPanel) {
    FrontWorld w;
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    menu(w)->PlayButtonClick();
    // One full press and release. The frame after the release matters: without it the next press
    // would look like the same key still being held.
    auto press = [&] {
        w.world->input().setKey("escape", true);
        w.frames(3); // held for a few frames: still one press
        w.world->input().setKey("escape", false);
        w.frames(1);
    };
    // The key counts on the main panel alone. Here PlayButtonClick has hidden that panel, so the
    // press must neither go back nor ask.
    press(); // on the next panel: nothing
    EXPECT_TRUE(w.active("NextPanel"));
    EXPECT_FALSE(w.active("MainPanel"));
    EXPECT_FALSE(w.active("ExitPanel"));
    menu(w)->BackToMainPanel();
    press();
    EXPECT_TRUE(w.active("ExitPanel"));
    // A second press is no answer: it must neither close the question nor quit.
    press(); // the exit question stays until answered
    EXPECT_TRUE(w.active("ExitPanel"));
    EXPECT_FALSE(engine::servicesOf(*w.world).quitRequested());
    menu(w)->NoExit();
    EXPECT_FALSE(w.active("ExitPanel"));
}

TEST(MainMenu, QuitWithTheExitPanelOpenChangesNothingAndYesQuitsAndClearsShowLevels) {
    FrontWorld w;
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    menu(w)->QuitBtnClick();
    EXPECT_TRUE(w.active("ExitPanel"));
    // The second click finds the panel already open. It must not work as a switch and close it.
    menu(w)->QuitBtnClick();
    EXPECT_TRUE(w.active("ExitPanel"));
    // Written this late because the scene start would already have used up a 1. It shows that
    // quitting clears the request, so the next run begins on the main panel.
    w.prefs->setInt("ShowLevels", 1);
    menu(w)->YesExit();
    EXPECT_TRUE(engine::servicesOf(*w.world).quitRequested());
    EXPECT_EQ(w.prefs->getInt("ShowLevels", -1), 0);
}

TEST(MainMenu, LinksOpenOnlineAndShowTheNoNetworkPanelOffline) {
    FrontWorld w;
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    auto& services = engine::servicesOf(*w.world);
    menu(w)->MoreGamesBtnClick();
    menu(w)->PrivacyBtnClick();
    ASSERT_EQ(services.openedUrls().size(), 2u);
    EXPECT_EQ(services.openedUrls()[0], "https://example.org/more");
    EXPECT_EQ(services.openedUrls()[1], "https://example.org/privacy");

    // The services object is the one the menu uses, so the next click finds no connection. The
    // count of opened links must stay at 2, and the panel that comes up also pauses the game.
    services.setInternetReachable(false);
    menu(w)->RateUsBtnClick();
    EXPECT_EQ(services.openedUrls().size(), 2u);
    EXPECT_TRUE(w.active("NoNetwork"));
    EXPECT_EQ(w.world->time().timeScale(), 0);
}

TEST(MainMenu, ClosingTheNoNetworkPanelAlwaysResumesFullSpeed) {
    FrontWorld w;
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    // Half speed tells apart two ways to resume: closing the panel sets the scale to 1 and does
    // not bring back the 0.5 from before.
    w.world->time().setTimeScale(0.5f);
    auto* connection = w.get<game::ConnectionavailabiltyModified>("Menu");
    connection->ShowNonetworkPanel();
    connection->CloseNonetworkPanel();
    EXPECT_FALSE(w.active("NoNetwork"));
    EXPECT_EQ(w.world->time().timeScale(), 1);
}

TEST(MainMenu, ShareDoesNothing) {
    FrontWorld w;
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    bool shared = false;
    // Installed before the click, so that a share request would be caught. The frame after the
    // click also catches one that is made late.
    engine::servicesOf(*w.world).shareHandler = [&](const std::string&) {
        shared = true;
        return true;
    };
    menu(w)->ShareBtnClick();
    w.frames(1);
    EXPECT_FALSE(shared);
    EXPECT_TRUE(engine::servicesOf(*w.world).openedUrls().empty());
    EXPECT_TRUE(w.active("MainPanel"));
}

namespace {
// The five stars are listed in order and their index is the rating passed to rateUs, so ratings
// run from 0 to 4. With a limit of 4, only the last star leads to the store.
const char* kRating = R"({"objects": [
  {"name": "Prompt", "components": [{"type": "rateUsManager", "fields": {
    "yourLimit": 4, "rateLink": "https://store.example/app?id=",
    "btns": [{"ref": "s0"}, {"ref": "s1"}, {"ref": "s2"}, {"ref": "s3"}, {"ref": "s4"}]}}],
   "children": [
    {"id": "s0", "name": "S0", "components": [{"type": "Image"}]},
    {"id": "s1", "name": "S1", "components": [{"type": "Image"}]},
    {"id": "s2", "name": "S2", "components": [{"type": "Image"}]},
    {"id": "s3", "name": "S3", "components": [{"type": "Image"}]},
    {"id": "s4", "name": "S4", "components": [{"type": "Image"}]}]}
]})";
}

// Rating 2 lights stars 0, 1 and 2. It is below the limit of 4, so ok() just closes the prompt.
// The "rate" key stays absent, not merely 0.
TEST(RatingPrompt, LowRatingLightsItsStarsAndClosesWithoutTheStore) {
    FrontWorld w;
    ASSERT_EQ(w.load(kRating), "");
    w.frames(1);
    auto* prompt = w.get<game::rateUsManager>("Prompt");
    prompt->rateUs(2);
    for (int i = 0; i < 5; ++i) {
        const auto* star = w.get<engine::Image>("Prompt/S" + std::to_string(i));
        const bool lit = star->color == prompt->yellowColor;
        EXPECT_EQ(lit, i <= 2) << i;
    }
    prompt->ok();
    EXPECT_FALSE(w.at("Prompt")->activeSelf());
    EXPECT_TRUE(engine::servicesOf(*w.world).openedUrls().empty());
    EXPECT_FALSE(w.prefs->hasKey("rate"));
}

// Until a star has been pressed, ok() must leave the prompt open, as closing it would pass for an
// answer.
TEST(RatingPrompt, OkBeforeAnyStarDoesNothing) {
    FrontWorld w;
    ASSERT_EQ(w.load(kRating), "");
    w.frames(1);
    w.get<game::rateUsManager>("Prompt")->ok();
    EXPECT_TRUE(w.at("Prompt")->activeSelf());
}

TEST(RatingPrompt, RatingAtTheLimitOpensTheStorePageOfThisApp) {
    FrontWorld w;
    ASSERT_EQ(w.load(kRating), "");
    w.frames(1);
    auto* prompt = w.get<game::rateUsManager>("Prompt");
    // The limit itself counts as high enough: 4 against a limit of 4 opens the store.
    prompt->rateUs(4);
    prompt->ok();
    auto& services = engine::servicesOf(*w.world);
    ASSERT_EQ(services.openedUrls().size(), 1u);
    // The link ends in "id=" and is completed with the identifier of the running app, so the scene
    // does not have to hold it.
    EXPECT_EQ(services.openedUrls()[0],
              "https://store.example/app?id=" + services.packageIdentifier());
    EXPECT_EQ(w.prefs->getInt("rate"), 1);
    EXPECT_FALSE(prompt->press);
}

// Both scenes carry the same object, so loading the second brings a copy while the first one is
// still alive. The copy has to remove itself and leave the static Ads pointer on the first.
TEST(GameEngine, FirstOneSurvivesSceneLoadsAndLaterCopiesGo) {
    const std::string withEngine =
        R"({"objects": [{"name": "GAME_ENGINE", "components": [{"type": "GAME_ENGINE"}]}]})";
    FrontWorld w({{"a", withEngine}, {"b", withEngine}});
    ASSERT_EQ(w.loadNow("a"), "");
    game::GAME_ENGINE* first = game::GAME_ENGINE::Ads.get();
    ASSERT_NE(first, nullptr);
    game::GAME_ENGINE::PLAYER_CASH = 250;
    ASSERT_EQ(w.loadNow("b"), "");
    // Gives the copy's removal time to take effect before the objects are counted.
    w.frames(1);
    EXPECT_EQ(game::GAME_ENGINE::Ads.get(), first);
    EXPECT_EQ(w.world->findObjectsOfType<game::GAME_ENGINE>().size(), 1u);
    EXPECT_TRUE(w.logged("not destroy"));
    // The cash is static and shared by the copies, so the copy's start must not reset it.
    EXPECT_EQ(game::GAME_ENGINE::PLAYER_CASH, 250);
}

TEST(MainMenu, AwkakeRegistersTheMenuAndAppliesShowLevelsWithoutALogLine) {
    FrontWorld w;
    // The 2 keeps the scene start from moving the panels or changing the value, so what is seen
    // after Awkake() is its own work.
    w.prefs->setInt("ShowLevels", 2); // the scene start leaves the panels alone
    ASSERT_EQ(w.load(kMenu), "");
    w.frames(1);
    EXPECT_EQ(game::MainManueController::share.get(), nullptr); // the scene start does not
    w.prefs->setInt("ShowLevels", 1);
    menu(w)->Awkake();
    EXPECT_EQ(game::MainManueController::share.get(), menu(w));
    EXPECT_FALSE(w.active("MainPanel"));
    EXPECT_TRUE(w.active("NextPanel"));
    EXPECT_EQ(w.prefs->getInt("ShowLevels", -1), 0);
    // The scene start logged its line with the 2. A line with 0 could therefore come from Awkake()
    // alone, which resets the value silently.
    EXPECT_FALSE(w.logged("ShowLevels==0"));
}

namespace {
// The menu's way on: an overlay (hidden), the cash label, an exit panel the scene left
// open, and the mediation that records which ads were asked for.
const char* kSocial = R"({"objects": [
  {"name": "Ads", "components": [{"type": "AdManager"}]},
  {"id": "loading", "name": "Loading", "active": false},
  {"id": "cash", "name": "Cash", "components": [{"type": "Text", "fields": {"text": "-"}}]},
  {"id": "exit", "name": "ExitPanel"},
  {"name": "Social", "components": [{"type": "SocailManager", "fields": {
    "loading": {"ref": "loading"}, "totalcoins": {"ref": "cash"}, "exitPanal": {"ref": "exit"}}}]}
]})";

// Loads in its constructor, so it suits tests that need nothing set up beforehand. The check is an
// EXPECT because a fatal ASSERT cannot be used in a constructor.
struct SocialWorld : FrontWorld {
    SocialWorld() {
        EXPECT_EQ(load(kSocial), "");
        frames(1);
    }
    game::SocailManager* social() { return get<game::SocailManager>("Social"); }
    engine::Services& services() { return engine::servicesOf(*world); }
};
} // namespace

TEST(SocailManager, SceneStartRunsAtFullSpeedWithTheExitPanelClosed) {
    // A plain world and not SocialWorld, since the time scale has to be 0 before the scene loads.
    FrontWorld w;
    w.world->time().setTimeScale(0); // left paused by the scene before
    ASSERT_EQ(w.load(kSocial), "");
    w.frames(1);
    EXPECT_EQ(w.world->time().timeScale(), 1);
    EXPECT_FALSE(w.active("ExitPanel"));
}

TEST(SocailManager, GoingOnShowsTheOverlayAndAsksForTheLeavingMenuAd) {
    SocialWorld w;
    w.social()->gotoLevel("Garage");
    EXPECT_TRUE(w.active("Loading"));
    // One request, for ad 0; the level-selection screen asks for number 1 instead.
    EXPECT_EQ(w.get<game::AdManager>("Ads")->requested, std::vector<int>{0});
}

TEST(SocailManager, CashLabelFollowsTheStoreEveryTenthFrame) {
    SocialWorld w;
    w.prefs->setInt("PLAYER_CASH", 2500);
    w.frames(10);
    auto* cash = w.get<engine::Text>("Cash");
    EXPECT_EQ(cash->text, "2500");
    w.prefs->setInt("PLAYER_CASH", 40);
    int waited = 0;
    // Finds the place in the ten-frame cycle: when the loop ends, a refresh has just happened. The
    // limit of 20 frames keeps a label that does not change from holding up the test for ever.
    while (cash->text != "40" && waited < 20) {
        w.frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 1);
    EXPECT_LE(waited, 10);
    // Just refreshed: the next change waits for the next tenth frame.
    w.prefs->setInt("PLAYER_CASH", 41);
    w.frames(1);
    EXPECT_EQ(cash->text, "40");
    // With the frame above this makes ten since the last refresh, so the label must show 41 now
    // and not earlier.
    w.frames(9);
    EXPECT_EQ(cash->text, "41");
}

TEST(SocailManager, LinksOpenAsGivenAndRateUsAddsThisAppsIdentifier) {
    SocialWorld w;
    w.social()->more("https://example.org/more");
    w.social()->privacy("https://example.org/privacy");
    w.social()->rateUs("https://store.example/app?id=");
    // In the order of the calls. The first two links must arrive unchanged; the rating link alone
    // gets the app's identifier added.
    const std::vector<std::string> expected = {
        "https://example.org/more", "https://example.org/privacy",
        "https://store.example/app?id=" + w.services().packageIdentifier()};
    EXPECT_EQ(w.services().openedUrls(), expected);
}

TEST(SocailManager, ExitPanelAsksAndYesQuits) {
    SocialWorld w;
    // The scene start has closed the panel that the scene left open, so seeing it here is the work
    // of exit().
    w.social()->exit();
    EXPECT_TRUE(w.active("ExitPanel"));
    w.social()->no();
    EXPECT_FALSE(w.active("ExitPanel"));
    EXPECT_FALSE(w.services().quitRequested());
    w.social()->exit();
    // Quitting is only a request, and the scene goes on existing after it, so the panel is closed
    // as well.
    w.social()->yes();
    EXPECT_TRUE(w.services().quitRequested());
    EXPECT_FALSE(w.active("ExitPanel"));
}

TEST(SocailManager, UserNameIsWrittenEmpty) {
    SocialWorld w;
    // An old name is stored first, so that the call has something to overwrite.
    w.prefs->setString("playerName", "someone");
    w.social()->getUserName();
    EXPECT_TRUE(w.prefs->hasKey("playerName"));
    // The fallback "absent" tells an empty name that was written from a key that was removed.
    EXPECT_EQ(w.prefs->getString("playerName", "absent"), "");
}
