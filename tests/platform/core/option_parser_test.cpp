// The command-line parser the game and its tools share.
#include <gtest/gtest.h>

#include "platform/core/option_parser.h"

using engine::OptionParser;

namespace {

// The starting values differ from those the accepting tests pass in, so a check can tell a parsed
// value from an untouched one.
struct Parsed {
    bool headless = false;
    std::string profile = "default";
    long frames = 0;
    float step = 0.5f;
    int width = 0, height = 0;
    unsigned seed = 7;
};

// The parser writes straight into the members of p, so p must outlive it. The limits are
// inclusive: seed takes 4294967295, the largest 32-bit unsigned value, and refuses 4294967296,
// which would wrap to 0 if it were narrowed unchecked.
OptionParser parserFor(Parsed& p) {
    OptionParser o;
    o.flag("headless", p.headless)
        .text("profile", p.profile)
        .integer("frames", p.frames, 0L, 1000L)
        .number("step", p.step, 0.001f, 1.0f)
        .size("size", p.width, p.height, 64, 4096)
        .integer("seed", p.seed, 0u, 4294967295u);
    return o;
}

} // namespace

TEST(OptionParser, ReadsBothValueFormsAndFlags) {
    Parsed p;
    std::string error;
    ASSERT_TRUE(parserFor(p).parse({"--headless", "--profile=/tmp/x", "--frames", "12",
                                    "--step=0.25", "--size", "800x600", "--seed", "4294967295"},
                                   error))
        << error;
    EXPECT_TRUE(p.headless);
    EXPECT_EQ(p.profile, "/tmp/x");
    EXPECT_EQ(p.frames, 12);
    EXPECT_FLOAT_EQ(p.step, 0.25f);
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 600);
    EXPECT_EQ(p.seed, 4294967295u);
}

TEST(OptionParser, TheFirstWrongThingIsNamedAndNothingIsGuessed) {
    struct Case {
        std::vector<std::string> args;
        const char* mustSay;
    };
    // Each message is matched as a substring, so an entry may quote only the part that matters.
    // The near misses count most: ' 5' fails on its leading blank, '12abc' on its tail, and
    // '1e-30' because it lies below 0.001 although it is a valid number. '--profile --headless'
    // shows that an option is not swallowed as the value of the one before it, and
    // '--headless=yes' that a flag takes no value.
    const Case cases[] = {
        {{"--frames", "99999999999"},
         "--frames needs a whole number from 0 to 1000, got '99999999999'"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "from 0 to 1000, got '-1'"},
        {{"--frames", " 5"}, "got ' 5'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--step", "1e-30"}, "--step needs a number from 0.001 to 1, got '1e-30'"},
        {{"--step", "inf"}, "got 'inf'"},
        {{"--step", "nan"}, "got 'nan'"},
        {{"--step", "0.5s"}, "got '0.5s'"},
        {{"--size", "800x"}, "--size needs WIDTHxHEIGHT (64 to 4096 each), got '800x'"},
        {{"--size", "10x10"}, "got '10x10'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295"},
        {{"--profile", ""}, "--profile needs a value, got ''"},
        {{"--profile="}, "--profile needs a value, got ''"},
        {{"--profile", "--headless"}, "--profile needs a value"},
        {{"--headless=yes"}, "--headless"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray", "--headless"}, "unexpected argument 'stray'"},
    };
    for (const Case& c : cases) {
        Parsed p;
        std::string error;
        EXPECT_FALSE(parserFor(p).parse(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.mustSay), std::string::npos)
            << c.args[0] << ": message was: " << error;
        // This holds for the range errors too: 99999999999 must not leave a clipped or partial
        // number in frames.
        EXPECT_EQ(p.frames, 0) << "a refused value is not half-taken";
    }
}

TEST(OptionParser, AParserCanRunAgainAndLeavesArgvAlone) {
    const char* argv[] = {"game", "--frames", "3", "--headless"};
    // Each pass builds a new parser over the same argv, so state kept between parsers or a
    // reordered argv would show up in the second pass.
    for (int run = 0; run < 2; ++run) {
        Parsed p;
        std::string error;
        // The count of 4 includes argv[0]. The program name has to be skipped, since a bare word
        // is otherwise refused as an unexpected argument.
        ASSERT_TRUE(parserFor(p).parse(4, argv, error)) << error;
        EXPECT_EQ(p.frames, 3);
        EXPECT_TRUE(p.headless);
    }
    EXPECT_STREQ(argv[1], "--frames");
    EXPECT_STREQ(argv[3], "--headless");
}

TEST(OptionParser, StrictNumberReadersTakeTheWholeWord) {
    long n = 0;
    float f = 0;
    // A leading plus is allowed, but the whole word must be decimal digits after the sign: an
    // empty word, an inner space and a 0x prefix all fail.
    EXPECT_TRUE(engine::parseWholeNumber("+42", n));
    EXPECT_EQ(n, 42);
    EXPECT_FALSE(engine::parseWholeNumber("", n));
    EXPECT_FALSE(engine::parseWholeNumber("4 2", n));
    EXPECT_FALSE(engine::parseWholeNumber("0x10", n));
    EXPECT_TRUE(engine::parseFiniteNumber("1e-3", f));
    EXPECT_FLOAT_EQ(f, 0.001f);
    EXPECT_FALSE(engine::parseFiniteNumber("inf", f));
    // 1e400 is well formed but too large for a float, so it is refused rather than turned into
    // infinity.
    EXPECT_FALSE(engine::parseFiniteNumber("1e400", f));
}
