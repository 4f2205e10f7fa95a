// The settings applier (volume, music, quality, clicks), the settings panel's dropdowns
// and the menu-music keeper.
#include <gtest/gtest.h>

#include "frontend/music_manager.h"
#include "frontend/setting_controller.h"
#include "frontend/setting_panel.h"
#include "frontend_fixture.h"
#include "platform/media/audio_source.h"
#include "platform/media/mixer.h"
#include "platform/media/quality.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"

using frontend_test::FrontWorld;

namespace {

// One scene object as bare JSON, which menuScene wraps into a full scene. Both audio sources have
// playOnAwake off, so they stay silent until something starts them. The clips test finds the two
// clip fields by exact text, so their order and spacing must stay as written here.
const char* kApplier = R"({"id": "settings", "name": "SettingController", "components": [
    {"type": "SettingController", "fields": {"MainManueClip": "sounds/menu.synth", "GamePlayClip": "sounds/level.synth",
      "BgMusicValume": 0.5, "OnButtonPressSource": {"ref": "clicks"}, "ButtonPressClip": "sounds/click.synth"}}],
   "children": [
     {"name": "BGMusic", "tag": "BGMusic", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}],
      "children": [{"name": "Muted", "active": false}]},
     {"id": "clicks", "name": "Clicks", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}]}]})";

// The extra text is pasted straight after the Button object, so it has to begin with a comma to
// keep the JSON valid. The Button carries no onClick binding, so a click has no handler named by
// the scene.
std::string menuScene(const std::string& extra = "") {
    return std::string(R"({"objects": [)") + kApplier +
           R"(, {"name": "Button", "components": [{"type": "Button"}]})" + extra + "]}";
}

struct SettingsWorld : FrontWorld {
    explicit SettingsWorld(
        std::vector<std::pair<std::string, std::string>> scenes = {{"menu", menuScene()}})
        : FrontWorld(scenes) {
        // The clip files are added in the constructor, so they exist before a test loads a scene
        // that names them.
        addFile("sounds/menu.synth", R"({"kind": "music"})");
        addFile("sounds/level.synth", R"({"kind": "engine"})");
        addFile("sounds/click.synth", R"({"kind": "click"})");
    }
    // Looks the source up by path on each call, so a test never holds a pointer across a scene
    // load.
    engine::AudioSource* music() { return get<engine::AudioSource>("SettingController/BGMusic"); }
    // This is the listener's volume over the whole mix, separate from a source's own: with music
    // at 0.5 it still reads 1.
    float volume() { return engine::mixerOf(*world).listenerVolume(); }
};

} // namespace

// The clip is GamePlayClip when the scene sets one, else MainManueClip.
TEST(SettingController, PlaysTheClipOfTheRuleLoopedAtItsVolume) {
    struct Case {
        const char* clips;
        const char* plays;
    };
    for (const Case& c :
         {Case{R"("MainManueClip": "sounds/menu.synth", "GamePlayClip": "sounds/level.synth")",
               "sounds/level.synth"},
          Case{R"("MainManueClip": "sounds/menu.synth")", "sounds/menu.synth"}}) {
        std::string scene = menuScene();
        const std::string both =
            R"("MainManueClip": "sounds/menu.synth", "GamePlayClip": "sounds/level.synth")";
        // Swaps the pair of clip fields for the case's own; in the second case GamePlayClip drops
        // out of the scene altogether. If the pair were not found, replace would throw
        // out_of_range.
        scene.replace(scene.find(both), both.size(), c.clips);
        SettingsWorld w({{"menu", scene}});
        ASSERT_EQ(w.loadNow("menu"), "") << c.clips;
        w.frames(1);
        ASSERT_TRUE(w.music()->isPlaying()) << c.clips;
        EXPECT_TRUE(w.music()->loop);
        EXPECT_FLOAT_EQ(w.music()->volume, 0.5f);
        EXPECT_EQ(w.music()->clip->assetPath, c.plays) << c.clips;
        EXPECT_FLOAT_EQ(w.volume(), 1.0f);
    }
}

// The applier must keep working at time scale 0, since it picks up the pause and the resume from
// the scale on the following frame.
TEST(SettingController, PauseMutesEverythingAndResumeRestoresIt) {
    SettingsWorld w;
    ASSERT_EQ(w.loadNow("menu"), "");
    w.frames(1);
    w.world->time().setTimeScale(0);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.volume(), 0.0f);
    EXPECT_TRUE(w.music()->isPlaying()); // silent, not stopped
    w.world->time().setTimeScale(1);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.volume(), 1.0f);
}

// The stored number is a dropdown position, so 0 means on and 1 means off.
TEST(SettingController, MusicChoiceStopsAndRestartsTheMusicNextFrame) {
    SettingsWorld w;
    ASSERT_EQ(w.loadNow("menu"), "");
    // The music needs to be well past 0.1 s before it stops; otherwise the last check could not
    // tell a restart from a resume.
    w.frames(30);
    w.prefs->setInt("Music", 1);
    w.frames(1);
    EXPECT_FALSE(w.music()->isPlaying());
    w.prefs->setInt("Music", 0);
    w.frames(1);
    EXPECT_TRUE(w.music()->isPlaying());
    EXPECT_LT(w.music()->playbackTime(), 0.1f); // from the top of the clip
}

TEST(SettingController, SoundOffSilencesTheListenerAndEveryClick) {
    SettingsWorld w;
    ASSERT_EQ(w.loadNow("menu"), "");
    w.frames(1);
    auto& mixer = engine::mixerOf(*w.world);
    // Voices are counted relative to this number because the menu music is already playing.
    const int voices = mixer.voiceCount();
    w.get<engine::Button>("Button")->click();
    EXPECT_EQ(mixer.voiceCount(), voices + 1); // the click plays

    w.prefs->setInt("Sound", 1);
    w.frames(30); // let the first click end
    // Counted again once the first click has died away. If that voice were still in the count, its
    // ending could hide a new one.
    const int quiet = mixer.voiceCount();
    w.get<engine::Button>("Button")->click();
    EXPECT_EQ(mixer.voiceCount(), quiet);
    EXPECT_FLOAT_EQ(w.volume(), 0.0f);
}

TEST(SettingController, QualityIsAppliedOnlyWhenTheApplierFirstStarts) {
    // Both scenes hold an applier, so loading the second brings a rival to the one that was
    // carried over. The rival must leave without applying the new quality.
    SettingsWorld w({{"menu", menuScene()}, {"other", menuScene()}});
    w.prefs->setInt("Quality", 0);
    ASSERT_EQ(w.loadNow("menu"), "");
    w.frames(1);
    EXPECT_EQ(engine::qualityOf(*w.world).level(), 0);
    w.prefs->setInt("Quality", 2);
    ASSERT_EQ(w.loadNow("other"), "");
    w.frames(2);
    EXPECT_EQ(engine::qualityOf(*w.world).level(), 0); // the next launch takes it
    EXPECT_EQ(w.world->findObjectsOfType<game::SettingController>().size(), 1u);
}

// Only splash holds an applier, so the source found after each later load can only be the one that
// survived. Its clip stays GamePlayClip in menus and levels alike.
TEST(SettingController, SurvivesSceneLoadsAndKeepsTheClipItChoseAtItsStart) {
    SettingsWorld w({{"splash", menuScene()},
                     {"m1", frontend_test::emptyScene("A")},
                     {"m2", frontend_test::emptyScene("B")},
                     {"m3", frontend_test::emptyScene("C")},
                     {"level", frontend_test::emptyScene("D")}});
    ASSERT_EQ(w.loadNow("splash"), "");
    w.frames(1);
    for (const char* scene : {"m3", "level", "m1"}) {
        ASSERT_EQ(w.loadNow(scene), "");
        w.frames(1);
        EXPECT_EQ(w.music()->clip->assetPath, "sounds/level.synth") << scene;
        EXPECT_TRUE(w.music()->isPlaying()) << scene;
    }
}

// On the game's own scenes: the menu music keeper plays the menus' music until a level,
// the level plays its own, and the music choice governs whichever is playing.
TEST(GameMusic, MenusPlayTheKeepersMusicAndALevelItsOwn) {
    frontend_test::ShippedWorld w;
    // Gives the path of the clip being heard, or an empty string when there is no applier, no
    // source, no clip or nothing playing. It starts from the static instance each time, so it
    // stays right across scene loads.
    auto playing = [&]() -> std::string {
        auto* settings = game::SettingController::_Instance.get();
        engine::AudioSource* music = settings ? settings->BGMusic.get() : nullptr;
        if (!music || !music->isPlaying() || !music->clip) return "";
        return music->clip->assetPath;
    };
    // ASSERT_EQ returns only from this lambda, so after a failed load the test goes on and the
    // later checks fail too.
    auto enter = [&](const char* scene) {
        ASSERT_EQ(w.world->scenes().loadSceneNow(scene), "") << scene;
        for (int i = 0; i < 3; ++i)
            w.world->frame(frontend_test::kFrame);
    };
    enter("splash");
    EXPECT_EQ(playing(), "sounds/music.synth");
    enter("startMenu");
    EXPECT_EQ(playing(), "sounds/music.synth");
    enter("Gameplay");
    EXPECT_EQ(playing(), "sounds/drive_music.synth");
    // The keeper has to be gone in the level, or its menu clip would compete with the level's own.
    EXPECT_EQ(w.world->findObjectsOfType<game::MusicManager>().size(), 0u);
    w.prefs->setInt("Music", 1);
    w.world->frame(frontend_test::kFrame);
    EXPECT_EQ(playing(), "") << "music off silences the level's music";
    w.prefs->setInt("Music", 0);
    enter("startMenu");
    EXPECT_EQ(playing(), "sounds/music.synth");
}

namespace {
std::string panelScene() {
    // The id doubles as the object's name and as the preference key, so one word serves the
    // panel's refs, the path "Panel/Sound" and the stored value. Choosing an option calls the
    // named operation on the panel.
    auto dropdown = [](const std::string& id, const std::string& op) {
        return R"({"id": ")" + id + R"(", "name": ")" + id +
               R"(", "components": [{"type": "Dropdown", "fields": {
            "options": ["A", "B", "C"], "onValueChanged": [{"target": {"ref": "panel"}, "type": "SettingPanel", "op": ")" +
               op + R"("}]}}]})";
    };
    return R"({"objects": [{"id": "main", "name": "Main", "active": false},
      {"id": "panel", "name": "Panel", "components": [{"type": "SettingPanel", "fields": {"mainPanel": {"ref": "main"},
        "SoundOnoffDropDown": {"ref": "Sound"}, "MusicOnOffDropDown": {"ref": "Music"},
        "QualityDropDown": {"ref": "Quality"}, "DifficultyDropDown": {"ref": "Difficulty"}}}],
       "children": [)" +
           dropdown("Sound", "SoundIndex") + "," + dropdown("Music", "MusicIndex") + "," +
           dropdown("Quality", "QualityIndex") + "," + dropdown("Difficulty", "DifficultyIndex") +
           "]}]}";
}
} // namespace

TEST(SettingPanel, OpensOnTheStoredChoicesAndStoresEachNewOne) {
    FrontWorld w;
    // Stored before the load, because the panel reads the choices as it opens.
    w.prefs->setInt("Music", 1);
    w.prefs->setInt("Quality", 2);
    ASSERT_EQ(w.load(panelScene()), "");
    w.frames(1);
    EXPECT_EQ(w.get<engine::Dropdown>("Panel/Music")->value(), 1);
    EXPECT_EQ(w.get<engine::Dropdown>("Panel/Quality")->value(), 2);
    EXPECT_FALSE(w.prefs->hasKey("Sound")); // showing a choice writes nothing

    for (const char* key : {"Sound", "Music", "Quality", "Difficulty"}) {
        auto* d = w.get<engine::Dropdown>(std::string("Panel/") + key);
        d->show();
        // Picks an option other than the current one, so the change event has a reason to fire:
        // Music goes from 1 to 2, Quality from 2 to 1.
        d->choose(d->value() == 1 ? 2 : 1);
        // The fallback of -1 is no valid position, so a choice that was never stored cannot pass
        // for a real one.
        EXPECT_EQ(w.prefs->getInt(key, -1), d->value()) << key;
    }
    w.get<game::SettingPanel>("Panel")->BackBtn();
    EXPECT_FALSE(w.active("Panel"));
    EXPECT_TRUE(w.active("Main"));
}

TEST(MusicManager, KeepsItsObjectThroughTheMenusAndGoesInALevel) {
    const std::string keeper =
        R"({"objects": [{"name": "Keeper", "components": [{"type": "MusicManager"}]}]})";
    // s0 and s1 each bring a keeper and the rest are empty. The keeper must live on in s3 and be
    // gone in s4; s2 is never loaded and only holds its place in the list.
    FrontWorld w({{"s0", keeper},
                  {"s1", keeper},
                  {"s2", frontend_test::emptyScene("X")},
                  {"s3", frontend_test::emptyScene("Y")},
                  {"s4", frontend_test::emptyScene("Z")}});
    ASSERT_EQ(w.loadNow("s0"), "");
    w.frames(2);
    ASSERT_EQ(w.loadNow("s1"), "");
    w.frames(2);
    EXPECT_EQ(w.world->findObjectsOfType<game::MusicManager>().size(), 1u); // the newcomer left
    ASSERT_EQ(w.loadNow("s3"), "");
    w.frames(1);
    EXPECT_NE(game::MusicManager::instance.get(), nullptr);
    ASSERT_EQ(w.loadNow("s4"), "");
    w.frames(1);
    EXPECT_EQ(game::MusicManager::instance.get(), nullptr);
    EXPECT_EQ(w.world->findObjectsOfType<game::MusicManager>(true).size(), 0u);
    ASSERT_EQ(w.loadNow("s1"), ""); // a menu later brings a new keeper
    w.frames(1);
    EXPECT_NE(game::MusicManager::instance.get(), nullptr);
}
