#include "platform/desktop/desktop_options.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Parsed {
    DesktopOptions options;
    std::vector<std::string> errors;
    std::vector<std::string> unknown;
};

Parsed parse(std::vector<std::string> args) {
    Parsed p;
    for (std::size_t i = 0; i < args.size();) {
        std::string error;
        if (parseDesktopOption(args, i, p.options, error)) {
            if (!error.empty()) p.errors.push_back(error);
        } else {
            p.unknown.push_back(args[i]);
            ++i;
        }
    }
    return p;
}

TEST(DesktopOptions, ReadsEveryOptionAndLeavesOthersAlone) {
    const Parsed p = parse({"--size", "1920x1080", "--headless", "--fullscreen", "--frames", "120",
                            "--screenshot", "out.png", "--no-vsync", "--fixed-step", "0.02",
                            "--frame-stats", "--scene", "menu"});
    EXPECT_TRUE(p.errors.empty());
    EXPECT_EQ(p.options.width, 1920);
    EXPECT_EQ(p.options.height, 1080);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.screenshotPath, "out.png");
    EXPECT_FALSE(p.options.vsync);
    EXPECT_FLOAT_EQ(p.options.fixedFrameSeconds, 0.02f);
    EXPECT_TRUE(p.options.printFrameStats);
    EXPECT_EQ(p.unknown, (std::vector<std::string>{"--headless", "--scene", "menu"}));
}

TEST(DesktopOptions, DefaultsAreAWindowedRunUntilQuit) {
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
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        ASSERT_EQ(p.errors.size(), 1u) << c.args[0];
        EXPECT_NE(p.errors[0].find(c.mentions), std::string::npos) << p.errors[0];
        EXPECT_EQ(p.options.width, 1280);
        EXPECT_EQ(p.options.frames, 0);
        EXPECT_FLOAT_EQ(p.options.fixedFrameSeconds, 0);
    }
}

TEST(DesktopOptions, AMissingValueDoesNotSwallowTheNextOption) {
    const Parsed p = parse({"--frames", "--fullscreen"});
    EXPECT_EQ(p.errors.size(), 1u);
    EXPECT_TRUE(p.options.fullscreen);
}

} // namespace
} // namespace engine
