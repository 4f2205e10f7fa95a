/*
 * Feeds word lists to the command-line parser as a shell would and checks the resulting settings
 * or the error text. Every test but the last goes through one helper, which builds argv and
 * returns the success flag, the settings and the message together. Accepted words are checked by
 * value, refused ones by a piece of their message, and the last test looks at the usage and
 * version texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct Parsed {
    bool ok;
    app::CommandLine cl;
    std::string error;
};

Parsed parse(std::vector<std::string> words) {
    // The parser expects the program's name at argv[0], so the words under test start at 1.
    words.insert(words.begin(), "haulroad");
    std::vector<char*> argv;
    // These pointers borrow the strings' own buffers, so words must not grow or change between
    // here and the parse.
    for (auto& w : words)
        argv.push_back(w.data());
    Parsed p;
    p.ok = app::parseCommandLine(int(argv.size()), argv.data(), p.cl, p.error);
    return p;
}

TEST(CommandLine, BothValueFormsAndTheDesktopSwitches) {
    const Parsed a = parse({"--size=1600x900", "--fullscreen", "--seed", "7", "--step=0.02"});
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.cl.width, 1600);
    EXPECT_EQ(a.cl.height, 900);
    EXPECT_EQ(a.cl.windowMode, 1);
    EXPECT_EQ(a.cl.seed, 7u);
    EXPECT_FLOAT_EQ(a.cl.frameStepSeconds, 0.02f);

    // The last of --fullscreen and --windowed wins; neither leaves the choice to memory.
    EXPECT_EQ(parse({"--fullscreen", "--windowed"}).cl.windowMode, 0);
    EXPECT_EQ(parse({"--windowed", "--fullscreen"}).cl.windowMode, 1);
    const Parsed none = parse({});
    // -1 means no choice was made, which keeps it apart from 0 for windowed and 1 for full screen.
    EXPECT_EQ(none.cl.windowMode, -1);
    EXPECT_EQ(none.cl.width, 0) << "no --size: the remembered size applies";

    EXPECT_TRUE(parse({"--version"}).cl.version);
    EXPECT_TRUE(parse({"-h"}).cl.help);
    EXPECT_TRUE(parse({"--help"}).cl.help);
}

TEST(CommandLine, BadWordsAreRefusedWithAClearMessage) {
    // Each message is only a part to be found in the error. 99999999999 is all digits but exceeds
    // 32 bits, and --headless after --profile counts as the next option, not as a value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--size", "1280x720junk"}, "--size needs WIDTHxHEIGHT"},
        {{"--size=1600x"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "100x100"}, "--size needs WIDTHxHEIGHT (320 to 16384 each)"},
        {{"--frames", "12abc"}, "--frames needs a whole number"},
        {{"--frames=-1"}, "--frames needs a whole number"},
        {{"--seed", "99999999999"}, "--seed needs a whole number"},
        {{"--step", "nan"}, "--step needs a number"},
        {{"--step=0"}, "--step needs a number"},
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--profile"}, "--profile needs a value"},
        {{"--profile", "--headless"}, "--profile needs a value"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--version=1"}, "--version"},
    };
    for (const auto& [words, message] : cases) {
        const Parsed p = parse(words);
        EXPECT_FALSE(p.ok) << words.front();
        EXPECT_NE(p.error.find(message), std::string::npos) << words.front() << ": " << p.error;
    }
}

TEST(CommandLine, UsageAndVersionNameTheNewSwitches) {
    const std::string usage = app::usageText();
    for (const char* word : {"--version", "--windowed", "--fullscreen", "--assets", "--verbose"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(app::versionText().rfind("haulroad ", 0), 0u);
}

} // namespace
