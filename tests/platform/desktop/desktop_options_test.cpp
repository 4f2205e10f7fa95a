/*
 * Checks how command-line text becomes DesktopOptions, through the same OptionParser setup a
 * program would use. Each parsing test goes through parse(), which gathers the options, the
 * success flag and the error text in one Parsed; the defaults test builds DesktopOptions directly,
 * with no parser involved.
 */
#include "platform/desktop/desktop_options.h"

#include <gtest/gtest.h>

#include "platform/core/option_parser.h"

namespace engine {
namespace {

struct Parsed {
    DesktopOptions options;
    std::string scene; // a program's own option beside the desktop's
    bool ok = false;
    std::string error;
};

// Parsed supplies the variables the parser writes to, and a new one is made per call, so no value
// carries over from one case to the next.
Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    OptionParser parser;
    addDesktopOptions(parser, p.options);
    parser.text("scene", p.scene);
    p.ok = parser.parse(args, p.error);
    return p;
}

TEST(DesktopOptions, ReadsEveryOptionBesideTheProgramsOwn) {
    // Mixes "--frames=120" with options whose value is the next argument, so both spellings are
    // covered in one run.
    const Parsed p =
        parse({"--size", "1920x1080", "--fullscreen", "--frames=120", "--screenshot", "out.png",
               "--no-vsync", "--fixed-step", "0.02", "--frame-stats", "--scene", "menu"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.width, 1920);
    EXPECT_EQ(p.options.height, 1080);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.screenshotPath, "out.png");
    EXPECT_FALSE(p.options.vsync);
    EXPECT_FLOAT_EQ(p.options.fixedFrameSeconds, 0.02f);
    EXPECT_TRUE(p.options.printFrameStats);
    EXPECT_EQ(p.scene, "menu");
}

TEST(DesktopOptions, DefaultsAreAWindowedRunUntilQuit) {
    // No parser here: these are the struct's own initial values, which the bad-value test below
    // also expects to find untouched.
    const DesktopOptions o;
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.vsync);
    EXPECT_EQ(o.frames, 0);
    EXPECT_TRUE(o.screenshotPath.empty());
}

TEST(DesktopOptions, BadValuesAreReportedAndLeaveTheDefault) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // "-3" is taken as a value and refused, whereas "--fullscreen" after "--frames" must count as
    // a missing value. In "12x80000" the width alone would pass, yet width must still be 1280
    // afterwards, so half a size may not be stored.
    const Case cases[] = {
        {{"--size", "1280"}, "--size"},
        {{"--size", "0x720"}, "--size"},
        {{"--size", "12x80000"}, "--size"},
        {{"--size", "wide x tall"}, "--size"},
        {{"--size"}, "needs a value"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "--fullscreen"}, "needs a value"},
        {{"--screenshot"}, "needs a value"},
        {{"--fixed-step", "5"}, "--fixed-step"},
        {{"--fixed-step", "nan"}, "--fixed-step"},
        {{"--headless"}, "unknown option '--headless'"},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok) << c.args[0];
        // A substring match, so the rest of the message can be reworded freely.
        EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
        EXPECT_EQ(p.options.width, 1280);
        EXPECT_EQ(p.options.frames, 0);
        EXPECT_FLOAT_EQ(p.options.fixedFrameSeconds, 0);
    }
}

} // namespace
} // namespace engine
