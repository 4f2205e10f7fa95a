// The loading overlays (by name and by build index), the direct loads and the fader.
#include <gtest/gtest.h>

#include "frontend/fader.h"
#include "frontend/laoding_scene.h"
#include "frontend/loading_manager.h"
#include "frontend_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using frontend_test::FrontWorld;

namespace {

// The overlay starts inactive, so a loader placed in it does nothing until a test shows it. The
// loader's JSON is passed in and can refer to the ids "bar" and "caption", which this scene
// defines.
std::string overlayScene(const std::string& loader) {
    return R"({"objects": [
      {"id": "overlay", "name": "Loading", "active": false, "components": [)" +
           loader + R"(],
       "children": [
         {"id": "bar", "name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]},
         {"id": "caption", "name": "Caption", "components": [{"type": "Text", "fields": {"text": "LOADING"}}]}]}
    ]})";
}

// The target is the name of the second scene that twoScenes registers.
const std::string kByName = overlayScene(
    R"({"type": "LoadingManager", "fields": {"LevelName": "next", "fill": {"ref": "bar"},
        "loadingText": {"ref": "caption"}}})");

// The order matters to the loader that works by build index: "first" is 0 and "next" is 1.
FrontWorld twoScenes(const std::string& first) {
    return FrontWorld({{"first", first}, {"next", frontend_test::emptyScene("NextMarker")}});
}

} // namespace

// The overlay is kept across the load so that its bar and caption can still be read in
// the frame the new scene comes in.
TEST(LoadingManager, StartsWhenShownAndLetsTheSceneInTheFrameAfterItIsReady) {
    auto w = twoScenes(kByName);
    ASSERT_EQ(w.loadNow("first"), "");
    // A load needs three frames from start to finish, so one begun too early would have changed
    // the scene by now.
    w.frames(3);
    EXPECT_EQ(w.scene(), "first"); // nothing loads while the overlay is hidden

    // Without this the overlay would go down with the old scene, and the bar and caption pointers
    // taken below would point to destroyed objects when they are read after the switch.
    w.world->dontDestroyOnLoad(w.at("Loading"));
    w.at("Loading")->setActive(true);
    auto* caption = w.get<engine::Text>("Loading/Caption");
    auto* bar = w.get<engine::Image>("Loading/Bar");
    w.frames(2); // read, then parse: the load is ready and parked at 0.9
    // The bar trails the load by a frame: it still shows the 0.3 reached after reading, although
    // the load itself has already moved on to 0.9.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    EXPECT_EQ(caption->text, "LOADING"); // 0.3 is below the caption's 0.8
    EXPECT_EQ(w.scene(), "first");

    // This frame sees the 0.9. That passes the caption's 0.8, so the text changes, and it is also
    // the sign to let the new scene in, all in the same frame.
    w.frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f);
    EXPECT_EQ(caption->text, "BE READY");
    EXPECT_EQ(w.scene(), "next") << "no hold once the load is ready";
    EXPECT_NE(w.at("NextMarker"), nullptr);
}

TEST(LoadingManager, ADisabledLoaderStartsWhenFirstEnabledAndOnlyOnce) {
    auto w = twoScenes(overlayScene(
        R"({"type": "LoadingManager", "enabled": false, "fields": {"LevelName": "next"}})"));
    ASSERT_EQ(w.loadNow("first"), "");
    // Showing the object is not enough while the component is disabled, and the three frames below
    // prove that no load begins.
    w.at("Loading")->setActive(true);
    w.frames(3);
    auto* loader = w.get<game::LoadingManager>("Loading");
    EXPECT_FALSE(loader->asyncOper);
    // The load starts inside this call: asyncOper is read on the next line without a frame in
    // between.
    loader->setEnabled(true);
    auto firstLoad = loader->asyncOper;
    ASSERT_TRUE(firstLoad);
    // Hiding and showing enables the component a second time. The operation must stay the same
    // one, as a second load would bring the scene in twice.
    w.at("Loading")->setActive(false);
    w.at("Loading")->setActive(true);
    EXPECT_EQ(loader->asyncOper, firstLoad);
}

// A scene that cannot be loaded: the overlay says so, then goes away and leaves the
// player on the screen they were on, where showing it again tries once more.
TEST(LoadingManager, AFailedLoadIsShownThenTheOverlayGivesTheScreenBack) {
    struct Case {
        const char* what;
        std::string target; // the loader's scene
    };
    // Two different failures with one expected outcome: a name that no scene has, and a scene that
    // is found but refused because of its unknown component type.
    for (const Case& c :
         {Case{"not in the build list", "nowhere"}, Case{"refused file", "broken"}}) {
        FrontWorld w(
            {{"first", overlayScene(R"({"type": "LoadingManager", "fields": {"LevelName": ")" +
                                    c.target + R"(", "loadingText": {"ref": "caption"}}})")},
             {"broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})"}});
        ASSERT_EQ(w.loadNow("first"), "") << c.what;
        w.at("Loading")->setActive(true);
        // The failure is known within these frames, but the overlay stays up so that the player
        // can read the message.
        w.frames(5);
        auto* caption = w.get<engine::Text>("Loading/Caption");
        EXPECT_EQ(caption->text, "COULD NOT LOAD") << c.what;
        EXPECT_TRUE(w.active("Loading")) << c.what;
        EXPECT_TRUE(
            w.logged("loading overlay: '" + c.target + "' could not be loaded; back to the screen"))
            << c.what;
        // Longer than the message is held. Afterwards the overlay is hidden and the old scene is
        // still the current one.
        w.run(3.1f);
        EXPECT_FALSE(w.active("Loading")) << c.what;
        EXPECT_EQ(w.scene(), "first") << c.what;
        // The caption has to be put back, or the next try would open with the failure text of the
        // last one.
        EXPECT_EQ(caption->text, "LOADING") << c.what;
        auto* loader = w.get<game::LoadingManager>("Loading");
        w.at("Loading")->setActive(true);
        // Unlike a load still under way, a failed one must not block the next, so showing the
        // overlay begins a new operation at once. As the caption was back at LOADING, the text
        // seen five frames later comes from this second try.
        ASSERT_TRUE(loader->asyncOper) << c.what << ": shown again, it tries again";
        w.frames(5);
        EXPECT_EQ(caption->text, "COULD NOT LOAD") << c.what;
    }
}

TEST(LaodingScene, FillsTheBarAndLetsTheSceneInTheFrameTheLoadParks) {
    // Index 1 is "next", by its place in twoScenes.
    auto w = twoScenes(overlayScene(
        R"({"type": "laodingScene", "fields": {"LoadingSceneIndex": 1, "_LoadingBar": {"ref": "bar"}}})"));
    ASSERT_EQ(w.loadNow("first"), "");
    w.world->dontDestroyOnLoad(w.at("Loading"));
    w.at("Loading")->setActive(true);
    // Both lines are written while the overlay is being switched on, before any frame has run.
    EXPECT_TRUE(w.logged("Code over Loading"));
    EXPECT_TRUE(w.logged("No error over"));
    auto* bar = w.get<engine::Image>("Loading/Bar");
    w.frames(2); // read, then parse: the load now sits at 0.9
    // The bar shows the progress as it is, not scaled to the 0.9 at which a load parks: 0.3 stays
    // 0.3.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
    EXPECT_EQ(w.scene(), "first");
    w.frames(1);
    // In the frame that finds the load parked, this loader fills the bar completely.
    // LoadingManager leaves its bar at 0.9 at the same point.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(w.scene(), "next");
}

TEST(LaodingScene, AFailedLoadGivesTheScreenBackAfterAWhile) {
    // With two scenes the valid indices are 0 and 1, so 7 has no scene. No bar is wired either, so
    // the failure has to be handled without one.
    auto w =
        twoScenes(overlayScene(R"({"type": "laodingScene", "fields": {"LoadingSceneIndex": 7}})"));
    ASSERT_EQ(w.loadNow("first"), "");
    w.at("Loading")->setActive(true);
    w.frames(5);
    EXPECT_TRUE(w.active("Loading"));
    EXPECT_TRUE(w.logged("loading overlay: build index 7 could not be loaded; back to the screen"));
    // The same wait as for the loader by name: the overlay is still up after the five frames and
    // gone after this.
    w.run(3.1f);
    EXPECT_FALSE(w.active("Loading"));
    EXPECT_EQ(w.scene(), "first");
    auto* loader = w.get<game::laodingScene>("Loading");
    w.at("Loading")->setActive(true);
    EXPECT_TRUE(loader->AsyOp) << "shown again, it tries again";
}

TEST(LoadNextLevel, ForwardsToTheMenuByBuildIndex) {
    FrontWorld w(
        {{"boot", R"({"objects": [{"name": "Boot", "components": [{"type": "LoadNextLevel"}]}]})"},
         {"menu", frontend_test::emptyScene("MenuMarker")}});
    // "menu" is the second scene, build index 1. Its name differs from the "startMenu" that the
    // splash loads, so a load by that name would not arrive here.
    ASSERT_EQ(w.loadNow("boot"), "");
    w.frames(4); // read, parse, activate
    EXPECT_EQ(w.scene(), "menu");
}

namespace {
// The image starts opaque, with three different colour values, so a fade that touched more than
// the alpha would show.
const char* kFader = R"({"objects": [
  {"name": "Fader", "components": [{"type": "Fader", "fields": {"fadeImage": {"ref": "img"}}}]},
  {"id": "img", "name": "Curtain", "components": [{"type": "Image", "fields": {"color": [0.1, 0.2, 0.3, 1]}}]}
]})";
}

TEST(Fader, FadeInClearsOverItsLengthThenSwitchesTheImageOff) {
    FrontWorld w;
    ASSERT_EQ(w.load(kFader), "");
    w.frames(1, 0.25f); // a fade's first step takes the frame it starts in
    auto* image = w.get<engine::Image>("Curtain");
    w.get<game::Fader>("Fader")->FadeIn(1.0f);
    EXPECT_TRUE(w.logged("Code in fadein"));
    w.frames(2, 0.25f);
    // The fade over one second takes 0.25 per frame. The call itself takes the first step, from 1
    // to 0.75, and the two frames lead to 0.5 and 0.25.
    EXPECT_NEAR(image->color.a, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(image->color.r, 0.1f); // the colour is kept
    // The first of these frames brings the alpha to 0. The others leave room for the image to be
    // switched off, so that a clear curtain is no longer drawn.
    w.frames(3, 0.25f);
    EXPECT_FALSE(image->enabled());
}

TEST(Fader, ZeroLengthFades) {
    FrontWorld w;
    ASSERT_EQ(w.load(kFader), "");
    w.frames(1);
    auto* image = w.get<engine::Image>("Curtain");
    // With no length there is no step to take: the image is switched off within the call and its
    // alpha stays at 1. Both are checked before another frame runs.
    w.get<game::Fader>("Fader")->FadeIn(0);
    EXPECT_FALSE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    // The fade-out now meets a curtain that is off in both ways, the component from the fade-in
    // above and the object from this line. It has to switch both on, or nothing would be seen, and
    // it begins from alpha 0.
    w.at("Curtain")->setActive(false);
    w.get<game::Fader>("Fader")->FadeOut(0);
    EXPECT_TRUE(w.active("Curtain"));
    EXPECT_TRUE(image->enabled());
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST(Fader, StandsStillWhileThePauseHolds) {
    FrontWorld w;
    ASSERT_EQ(w.load(kFader), "");
    w.frames(1);
    auto* image = w.get<engine::Image>("Curtain");
    w.get<game::Fader>("Fader")->FadeOut(1.0f);
    w.frames(1, 0.5f);
    // Taken in the middle of the fade, so that a change in either direction would be noticed.
    const float before = image->color.a;
    w.world->time().setTimeScale(0);
    // Ten frames of half a second would finish a one-second fade several times over if it ran on
    // real time.
    w.frames(10, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, before);
    w.world->time().setTimeScale(1);
    // The fade goes on from where it stood, and 1.5 seconds are more than the rest of it needs.
    // After a fade-out the image stays enabled, as it now covers the screen.
    w.frames(3, 0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(image->enabled());
}
