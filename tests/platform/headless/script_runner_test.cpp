/*
 * Plays short scripts against a live World and checks both their effect and the exact wording of
 * their failures. parseScript turns text into numbered ScriptLine values, and a ScriptRunner
 * carries them out on the world, running game frames where a command needs them. The fixture loads
 * kScene, whose buttons call operations on Controller, so a scripted click can be followed through
 * to the time scale, log and prefs. Some tests use the fixture's run(); others build a runner
 * themselves to call runLine or to supply their own frame function.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/world.h"
#include "platform/headless/headless_app.h"
#include "platform/headless/object_path.h"
#include "platform/headless/script_runner.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

using namespace engine;

namespace {

// A stand-in for a game controller: panels in fields, operations bound to buttons.
class Controller : public Behaviour {
    HR_TYPE(Controller, Behaviour)
  public:
    // The strings given here are the names that kScene and the scripts use: fields in paths such
    // as @Controller.pauseMenu, operations in onClick entries and in `call` lines. Changing one
    // means changing those too.
    static void reflect(TypeBuilder<Controller>& t) {
        t.field("pauseMenu", &Controller::pauseMenu)
            .field("levels", &Controller::levels)
            .field("label", &Controller::label);
        t.op("pauseGame", &Controller::pauseGame).op("resumeGame", &Controller::resumeGame);
        t.op("award", &Controller::award).op("rename", &Controller::rename);
    }
    // These references are filled from the "ref" ids in kScene when the scene loads, so levels[0]
    // is Level1 and levels[1] is Level2.
    Ref<GameObject> pauseMenu;
    std::vector<Ref<GameObject>> levels;
    Ref<Text> label;
    void pauseGame() {
        pauseMenu->setActive(true);
        time().setTimeScale(0);
        // This is the line that `expect log "paused"` looks for.
        log().info("paused");
    }
    void resumeGame() {
        pauseMenu->setActive(false);
        time().setTimeScale(1);
    }
    void award(int cash) {
        // Adds to the stored amount, and a key not yet written reads as 0: awards of 1000 and then
        // 500 on a new store give 1500.
        world().prefs()->setInt("PLAYER_CASH", world().prefs()->getInt("PLAYER_CASH") + cash);
    }
    void rename(std::string s) { label->text = s; }
    void update() override {
        // Input is only looked at during a frame, so a script has to run one after `key escape
        // down` before the pause takes effect.
        if (input().keyDown("escape")) pauseGame();
    }
};

// PausePanel starts inactive, which makes Resume unclickable until Pause has been clicked. Level2
// is active but not interactable, giving the second way a click can be refused.
const char* kScene = R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [{"type": "Controller", "fields": {
     "pauseMenu": {"ref": "pause"}, "levels": [{"ref": "l1"}, {"ref": "l2"}], "label": {"ref": "title"}}}]},
  {"name": "Canvas", "children": [
    {"id": "title", "name": "Title", "components": [{"type": "Text", "fields": {"text": "Level 1"}}]},
    {"name": "Pause", "components": [{"type": "Button", "fields": {"onClick": [{"target": {"ref": "gm"}, "type": "Controller", "op": "pauseGame"}]}}]},
    {"id": "pause", "name": "PausePanel", "active": false, "children": [
      {"name": "Resume", "components": [{"type": "Button", "fields": {"onClick": [{"target": {"ref": "gm"}, "type": "Controller", "op": "resumeGame"}]}}]}]},
    {"id": "l1", "name": "Level1", "components": [{"type": "Button"}]},
    {"id": "l2", "name": "Level2", "components": [{"type": "Button", "fields": {"interactable": false}}]}
  ]}
]})";

struct ScriptFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<Prefs> prefs = Prefs::inMemory();
    std::ostringstream out, err;
    // The types have to be registered before the scene loads, because the loader looks components
    // up by name. FailuresSayWhatWasExpectedAndWhatCame also calls this directly to get the scene
    // back to its starting state.
    void SetUp() override {
        registerUiTypes(*world);
        world->types().add<Controller>();
        world->setPrefs(prefs.get());
        // Loading returns an error text, empty on success.
        ASSERT_EQ(world->scenes().loadSceneFromText(kScene, "level"), "");
    }
    // Parses and plays a script at 60 frames per second, returning 0 when it ran through and 1
    // when a line failed. The failure message goes to err, and `dump` output goes to out.
    int run(const std::string& text) {
        std::vector<ScriptLine> lines;
        std::string error;
        EXPECT_TRUE(parseScript(text, lines, error)) << error;
        ScriptRunner r(*world, 1.0f / 60.0f, out);
        return r.run(lines, err);
    }
};

} // namespace

TEST(Script, WordsQuotesAndComments) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parseScript("# a comment\n\nexpect text A/B \"Time's UP\"  # trailing\n"
                            "call X T op \"say \\\"hi\\\"\"\n",
                            lines, error));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].words, (std::vector<std::string>{"expect", "text", "A/B", "Time's UP"}));
    EXPECT_EQ(lines[1].words.back(), "say \"hi\"");
    // The script holds a backslash and an n here, which the parser turns into a real newline
    // inside the quotes.
    ASSERT_TRUE(parseScript("expect log \"two\\nlines\"\n", lines, error));
    EXPECT_EQ(lines.back().words.back(), "two\nlines");
    // A quote must close on its own line; it does not run on into `frames 2`.
    EXPECT_FALSE(parseScript("click \"A\nframes 2\n", lines, error));
    EXPECT_EQ(error, "script:1: unclosed quote");
}

TEST_F(ScriptFixture, APlayedScriptRunsToItsEnd) {
    // The quoted "500" is still accepted as an int, so the awards add up to 1500 before `pref int`
    // replaces the total with 20. Near the end the escape key pauses the game, and `wait 0.5` has
    // to finish although the time scale is then 0.
    EXPECT_EQ(run(R"(
expect scene level
expect active Canvas/PausePanel false
click Canvas/Pause
expect active @Controller.pauseMenu true
expect timescale 0
expect log "paused"
click @Controller.pauseMenu/Resume
expect timescale 1
call @Controller Controller award 1000
call GameManager Controller award "500"
expect pref int PLAYER_CASH 1500
pref int PLAYER_CASH 20
pref float Volume 0.25
pref string playerName "Road Runner"
expect pref int PLAYER_CASH 20
expect pref float Volume 0.25
expect pref string playerName "Road Runner"
call @Controller Controller rename "Time's UP"
expect text @Controller.label "Time's UP"
key escape down
frames 1
key escape up
until Canvas/PausePanel active 1
wait 0.5
dump @Controller.levels[1]
)"),
              0)
        << err.str();
    // The script's last line dumps levels[1] as JSON, so the name and the flag must be those of
    // Level2.
    EXPECT_NE(out.str().find("\"name\": \"Level2\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"interactable\": false"), std::string::npos) << out.str();
}

TEST_F(ScriptFixture, FailuresSayWhatWasExpectedAndWhatCame) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Each script fails on the line its message names. The frames case shows the number following
    // the script, as its first line succeeds and the second is blamed. The `award lots` case shows
    // that a word which is not a number is passed as a string and refused by the operation's int
    // parameter.
    const Case cases[] = {
        {"frames 1\nexpect active Canvas/PausePanel true\n",
         "script:2: expected Canvas/PausePanel active true, got false"},
        {"click Canvas/PausePanel/Resume\n", "script:1: expected Canvas/PausePanel/Resume "
                                             "clickable, got an inactive button (or ancestor)"},
        {"click @Controller.levels[1]\n",
         "script:1: expected @Controller.levels[1] clickable, got a button that is not clickable"},
        {"click Canvas/Nope\n",
         "script:1: expected a button at Canvas/Nope, got no object at 'Canvas/Nope'"},
        {"expect text Canvas/Title \"Level 2\"\n",
         "script:1: expected text \"Level 2\" at Canvas/Title, got \"Level 1\""},
        {"expect pref int PLAYER_CASH 5\n", "script:1: expected pref int PLAYER_CASH 5, got 0"},
        {"expect scene startMenu\n", "script:1: expected scene startMenu, got level"},
        {"expect timescale 0\n", "script:1: expected timescale 0, got 1"},
        {"expect log \"never said\"\n", "script:1: expected log \"never said\", got no new lines"},
        {"until Canvas/PausePanel active 0.5\n",
         "script:1: expected Canvas/PausePanel active within 0.5 s, got inactive"},
        {"call @Controller Controller explode\n",
         "script:1: expected a callable operation, got: Controller has no operation 'explode'"},
        {"call @Controller Controller award lots\n",
         "script:1: expected a callable operation, got: Controller.award expects int, got string"},
        {"dump @Nobody\n",
         "script:1: expected an object at @Nobody, got no component type 'Nobody'"},
        {"dance\n", "script:1: expected a command, got unknown command 'dance'"},
        {"frames\n", "script:1: expected `frames N`, got 0 arguments"},
        {"pref int PLAYER_CASH lots\n", "script:1: expected an integer value, got \"lots\""},
        {"pref bool ShowLevels 1\n",
         "script:1: expected `pref int|float|string KEY VALUE`, got 3 arguments"},
    };
    for (const Case& c : cases) {
        // Clears the last message and reloads the scene so that one case cannot affect the next.
        // The prefs are kept between cases, so the PLAYER_CASH case that expects to read 0 relies
        // on no case before it writing that key.
        err.str("");
        SetUp();
        EXPECT_EQ(run(c.script), 1) << c.script;
        // Compares the whole stream, so a second message would fail the case as well.
        EXPECT_EQ(err.str(), std::string(c.message) + "\n") << c.script;
    }
}

TEST_F(ScriptFixture, ExpectLogOnlySeesLinesSinceTheLastOne) {
    // The click logs "paused" once. The first `expect log` uses that line up, which leaves nothing
    // for the second.
    EXPECT_EQ(run("click Canvas/Pause\nexpect log \"paused\"\nexpect log \"paused\"\n"), 1);
    EXPECT_EQ(err.str(), "script:3: expected log \"paused\", got no new lines\n");
}

TEST_F(ScriptFixture, UntilAndWaitCountGameFramesNotWallTime) {
    const auto before = world->time().frameCount();
    EXPECT_EQ(run("wait 2\n"), 0);
    // 2 s at 60 frames per second is 120 frames, however fast they really run.
    EXPECT_EQ(world->time().frameCount() - before, 120u);
}

TEST_F(ScriptFixture, ObjectPathsReachFieldsListsAndChildren) {
    std::string error;
    EXPECT_EQ(resolveObjectPath(*world, "@Controller", error), world->findPath("GameManager"));
    EXPECT_EQ(resolveObjectPath(*world, "@Controller.levels[0]", error),
              world->findPath("Canvas/Level1"));
    // A component type name leads to the object that carries it; Title has the only Text in the
    // scene.
    EXPECT_EQ(resolveObjectPath(*world, "@Text", error), world->findPath("Canvas/Title"));
    // The list has two entries, so index 5 must give null and a reason, not a read past the end.
    EXPECT_EQ(resolveObjectPath(*world, "@Controller.levels[5]", error), nullptr);
    EXPECT_EQ(error, "Controller.levels[5] is empty");
    EXPECT_EQ(resolveObjectPath(*world, "@Controller.nothing", error), nullptr);
    EXPECT_EQ(error, "Controller has no field 'nothing'");
}

// `draw off` fast-forwards a window: the frames still run, but with the world alone,
// until `draw on` hands them back to the window.
TEST_F(ScriptFixture, DrawOffRunsFramesWithoutTheWindowUntilDrawOn) {
    std::vector<ScriptLine> lines;
    std::string error;
    ASSERT_TRUE(parseScript("frames 3\ndraw off\nframes 20\ndraw on\nframes 2\n", lines, error));
    ScriptRunner r(*world, 1.0f / 60.0f, out);
    int drawn = 0;
    // This function takes the place of the runner's own frame step, so it has to advance the world
    // itself. Returning true asks for more frames.
    r.setFrameFunction([&](float step) {
        world->frame(step);
        ++drawn;
        return true;
    });
    const auto before = world->time().frameCount();
    EXPECT_EQ(r.run(lines, err), 0) << err.str();
    // Only the 3 frames before `draw off` and the 2 after `draw on` come through the function; the
    // 20 between them bring the world's count to 25.
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(world->time().frameCount() - before, 25u) << "every frame ran";
    EXPECT_TRUE(r.drawing());
}

TEST_F(ScriptFixture, DrawTakesOnlyOnOrOff) {
    ScriptRunner r(*world, 1.0f / 60.0f, out);
    // runLine takes words that are already split, and returns the bare failure text without the
    // `script:N:` prefix, or an empty string on success.
    EXPECT_EQ(r.runLine({1, {"draw"}}), "expected `draw on|off`, got 0 arguments");
    EXPECT_EQ(r.runLine({2, {"draw", "maybe"}}), "expected `draw on|off`, got \"maybe\"");
    EXPECT_EQ(r.runLine({3, {"draw", "off", "now"}}), "expected `draw on|off`, got 2 arguments");
    EXPECT_TRUE(r.drawing()) << "a refused line changes nothing";
}

TEST_F(ScriptFixture, ShowSwitchesAnObjectOnAndOff) {
    ScriptRunner r(*world, 1.0f / 60.0f, out);
    std::string error;
    GameObject* title = resolveObjectPath(*world, "Canvas/Title", error);
    ASSERT_NE(title, nullptr) << error;
    EXPECT_EQ(r.runLine({1, {"show", "Canvas/Title", "off"}}), "");
    // Reads the object's own flag, so the effect is not judged only by the script's `expect
    // active`.
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(r.runLine({2, {"expect", "active", "Canvas/Title", "false"}}), "");
    EXPECT_EQ(r.runLine({3, {"show", "Canvas/PausePanel", "on"}}), "");
    EXPECT_EQ(r.runLine({4, {"expect", "active", "Canvas/PausePanel/Resume", "true"}}), "");
}

TEST_F(ScriptFixture, ShowRefusesBadLinesAndChangesNothing) {
    ScriptRunner r(*world, 1.0f / 60.0f, out);
    struct Case {
        std::vector<std::string> words;
        std::string failure;
    };
    const Case cases[] = {
        {{"show", "Canvas/Title"}, "expected `show PATH on|off`, got 1 argument"},
        {{"show", "Canvas/Title", "hidden"}, "expected `show PATH on|off`, got \"hidden\""},
        {{"show", "Canvas/Nowhere", "off"}, "expected an object at Canvas/Nowhere, got "},
    };
    for (const auto& c : cases) {
        const std::string failure = r.runLine({1, c.words});
        // Compares only the start, which leaves the reason after "got " in the last case open.
        EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure) << failure;
        EXPECT_FALSE(failure.empty());
    }
    std::string error;
    // Title was named in two refused lines and must still be on.
    EXPECT_TRUE(resolveObjectPath(*world, "Canvas/Title", error)->activeSelf());
}

// A window playing the script closes after 30 drawn frames: the frames the running
// command still needs run without it, and the script ends there, not failed.
TEST_F(ScriptFixture, AFrameFunctionThatStopsEndsTheScriptAtTheNextLine) {
    std::vector<ScriptLine> lines;
    std::string error;
    // The second line would fail if it were played, so the result 0 below proves that the script
    // ended before it.
    ASSERT_TRUE(parseScript("wait 1\nexpect scene nowhere\n", lines, error));
    ScriptRunner r(*world, 1.0f / 60.0f, out);
    int drawn = 0;
    r.setFrameFunction([&](float step) {
        world->frame(step);
        // Returns false on the 30th call, as a closed window would.
        return ++drawn < 30;
    });
    const auto before = world->time().frameCount();
    EXPECT_EQ(r.run(lines, err), 0) << err.str();
    EXPECT_TRUE(r.stopped());
    EXPECT_EQ(drawn, 30);
    // The wait needs 60 frames: 30 went through the function and the other 30 ran on the world
    // alone.
    EXPECT_EQ(world->time().frameCount() - before, 60u) << "the wait still ran its second";
    EXPECT_EQ(out.str(), "script stopped after line 1: the window was closed\n");
    EXPECT_EQ(err.str(), "");
}
