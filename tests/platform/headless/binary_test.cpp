// Runs the real game binary headless on a small scene set, as CI and bots do.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// What one run of the binary left behind: its exit code and its stdout and stderr in one string.
struct GameRun {
    int exitCode;
    std::string output;
};

// Gives each test a fresh temporary folder with its own assets and profile, removed afterwards.
// Scene "first" loads and has a button that shows a hidden panel; scene "second" names an unknown
// component type, so loading it must fail.
class BinaryFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a string
        // literal.
        char tmpl[] = "/tmp/haulroad-bin-XXXXXX";
        dir = mkdtemp(tmpl);
        // The order here sets the build indexes: "first" is 0 and "second" is 1, which makes 2 the
        // first index out of range.
        write("assets/scenes/build.json", R"({"scenes": ["first", "second"]})");
        write("assets/scenes/first.json", R"({"objects": [
          {"name": "Canvas", "children": [
            {"id": "panel", "name": "Panel", "active": false, "children": [
              {"name": "Caption", "components": [{"type": "Text", "fields": {"text": "BE READY"}}]}]},
            {"name": "Show", "components": [{"type": "Button", "fields": {"onClick": [
              {"target": {"ref": "panel"}, "type": "GameObject", "op": "setActive", "arg": true}]}}]}]}]})");
        write("assets/scenes/second.json",
              R"({"objects": [{"name": "Broken", "components": [{"type": "NoSuchThing"}]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const std::string& rel, const std::string& text) {
        auto p = dir / rel;
        // An ofstream creates a file but not its folders, so they have to exist first.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

    GameRun game(const std::string& args) {
        // The command goes through a shell, which splits args at spaces. They come after the
        // fixture's own options, so a test can repeat an option and override it. The closing 2>&1
        // puts error messages into the same output the tests search.
        const std::string cmd = std::string(HAULROAD_BINARY) + " --headless --assets " +
                                (dir / "assets").string() + " --profile " +
                                (dir / "profile").string() + " " + args + " 2>&1";
        GameRun r{-1, {}};
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 512> buf{};
        // Reads to the end before pclose, so the child cannot stall on a full pipe. A line longer
        // than 511 characters arrives in pieces and is joined again by the append.
        while (fgets(buf.data(), buf.size(), p))
            r.output += buf.data();
        const int status = pclose(p);
        // Only a normal exit carries a code; anything else becomes -1, which no test here accepts.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
};

} // namespace

TEST_F(BinaryFixture, AScriptThatRunsToItsEndExitsZero) {
    write("ok.script", "expect scene first\nexpect active Canvas/Panel false\nclick Canvas/Show\n"
                       "expect active Canvas/Panel true\nexpect text Canvas/Panel/Caption \"BE "
                       "READY\"\nframes 30\n");
    const GameRun r = game("--script " + (dir / "ok.script").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "profile" / "prefs.sqlite3"))
        << "the profile folder holds the store";
}

TEST_F(BinaryFixture, AFailedCommandPrintsItsLineAndExitsNonZero) {
    write("bad.script", "frames 2\n# comment\nexpect active Canvas/Panel true\nframes 1\n");
    const GameRun r = game("--script " + (dir / "bad.script").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("script:3: expected Canvas/Panel active true, got false"),
              std::string::npos)
        << r.output;
}

TEST_F(BinaryFixture, ARefusedSceneIsReportedNotCrashed) {
    const GameRun r = game("--scene second --frames 5");
    // In these tests 1 means the run itself failed, while 2 means an option or the script file was
    // refused before it began.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(
        r.output.find(
            "file 'scenes/second.json': object 'Broken': unknown component type 'NoSuchThing'"),
        std::string::npos)
        << r.output;
}

TEST_F(BinaryFixture, BadOptionsAndMissingScriptsAreClear) {
    GameRun r = game("--frames lots");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames needs a whole number"), std::string::npos) << r.output;
    r = game("--script " + (dir / "none.script").string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("cannot read script"), std::string::npos) << r.output;
    // The last value of a repeated option wins: index 1 is the broken scene, so exit 0 shows that
    // "first" was loaded instead.
    r = game("--scene 1 --frames 1 --scene first --frames 3");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(BinaryFixture, CommandLineValuesOutOfRangeExitTwoWithTheirName) {
    struct Case {
        const char* args;
        const char* mustSay;
    };
    // The cases cover a number too big for a 32-bit int, an index one past the end, and a step
    // that is positive but under the minimum. The empty --profile= must be refused even though the
    // fixture has already passed a good one.
    const Case cases[] = {
        {"--scene 99999999999", "--scene needs a scene name or build index, got '99999999999'"},
        {"--scene 2", "--scene 2: the build list has 2 scenes"},
        {"--scene nowhere", "--scene nowhere: no scene of that name"},
        {"--step 1e-30", "--step needs a number from 0.0001 to 1, got '1e-30'"},
        {"--step=inf", "--step needs a number"},
        {"--frames=-3", "--frames needs a whole number"},
        {"--profile= --frames 1", "--profile needs a value"},
        {"--frames 1 extra", "unexpected argument 'extra'"},
    };
    for (const Case& c : cases) {
        const GameRun r = game(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << c.args << ": " << r.output;
    }
    // The same = spelling works with good values, so the refusals above come from the values.
    EXPECT_EQ(game("--frames=2 --scene=first").exitCode, 0);
}

TEST_F(BinaryFixture, AScriptThatCannotRunIsNeverReportedAsPassed) {
    // On Linux a folder can be opened for reading and only the reads fail, so without a check it
    // could pass for an empty script.
    std::filesystem::create_directories(dir / "folder.script");
    GameRun r = game("--script " + (dir / "folder.script").string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("is a folder, not a file"), std::string::npos) << r.output;

    // Opening a FIFO to read blocks until a writer appears, and none ever does here, so its type
    // has to be checked before it is opened.
    mkfifo((dir / "fifo.script").c_str(), 0644);
    r = game("--script " + (dir / "fifo.script").string());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("is not a regular file"), std::string::npos) << r.output;

    // Waits that would never end are refused on their line.
    for (const char* line : {"wait inf", "wait 1e30", "until Canvas active nan", "wait -1"}) {
        write("wait.script", std::string(line) + "\n");
        r = game("--script " + (dir / "wait.script").string());
        // The file itself is readable, so this counts as a failed script line (1) and not as a
        // refused file (2).
        EXPECT_EQ(r.exitCode, 1) << line << ": " << r.output;
        EXPECT_NE(r.output.find("script:1: expected `"), std::string::npos) << line << r.output;
    }
}

TEST_F(BinaryFixture, AFifoInPlaceOfTheStoreStartsWithALineInsteadOfHanging) {
    std::filesystem::create_directories(dir / "profile");
    mkfifo((dir / "profile" / "prefs.sqlite3").c_str(), 0644);
    const GameRun r = game("--frames 2 --verbose");
    // A store that cannot be used is reported, but the game still runs its frames and succeeds.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("is not a regular file"), std::string::npos) << r.output;
}

TEST_F(BinaryFixture, ASecondGameOnAProfileInUseIsToldSoAndStops) {
    std::filesystem::create_directories(dir / "profile");
    // The lock a running game holds on its profile.
    const int fd = open((dir / "profile" / "prefs.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file and not to the path, so the child's own open of prefs.lock
    // conflicts with this one.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    GameRun r = game("--frames 2");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("is in use by another running game"), std::string::npos) << r.output;
    // Closing the descriptor drops the lock but leaves the file in place: the second run shows
    // that a leftover prefs.lock does not block a game.
    close(fd);
    r = game("--frames 2");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}
