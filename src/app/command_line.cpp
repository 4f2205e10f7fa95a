/*
 * Turns argv into a CommandLine and supplies the help and version texts. parseCommandLine ties
 * each option name to a field of out, with the accepted range where there is one, and then lets
 * OptionParser do the reading. Fields whose option is not given keep the defaults they came in
 * with, which is how callers tell "not given" from a chosen value, as with windowMode -1 or width
 * 0.
 */
#include "app/command_line.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/option_parser.h"

namespace app {

const char* usageText() {
    // Written by hand, separately from the option table in parseCommandLine and the defaults in
    // CommandLine. An option or default changed there has to be changed here too, such as the 1/60
    // step, which is frameStepSeconds.
    return "usage: haulroad [options]\n"
           "  -h, --help            show this text\n"
           "  --version             show the game's version\n"
           "  --headless            run without window or sound, at a fixed frame step\n"
           "  --profile DIR         keep saved progress in DIR (default $XDG_DATA_HOME/haulroad)\n"
           "  --scene NAME|INDEX    start in this scene (default: build index 0)\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --frames N            stop after N frames\n"
           "  --script FILE         play a test script (in the window too, each frame drawn)\n"
           "  --step SECONDS        the script's or headless frame step (default 1/60)\n"
           "  --size WxH            window size (default: as last time, first 1280x720)\n"
           "  --fullscreen          start full screen (F11 toggles; default: as last time)\n"
           "  --windowed            start in a window\n"
           "  --no-vsync            do not wait for the display\n"
           "  --screenshot FILE     save a PNG after the last frame (with --frames)\n"
           "  --offline             behave as if the internet were unreachable (no ad loads)\n"
           "  --ads fill|none|flaky how the offline ad networks fill (see data/ad_networks.json)\n"
           "  --assets DIR          load assets from DIR\n"
           "  --fixed-step SECONDS  desktop: feed each frame this much time (repeatable pictures)\n"
           "  --frame-stats         desktop: print frame-time figures at exit\n"
           "  --hash                print the run's hash at the end (the same seed, scene\n"
           "                        and script give the same hash: a bug report to replay)\n"
           "  --verbose             print the game's whole log (it is always written to\n"
           "                        haulroad.log in the profile folder)\n"
           "Every option also takes the --name=value form. A bad value exits with code 2.\n";
}

std::string versionText() {
    // The explicit std::string makes + join text. HAULROAD_VERSION must therefore expand to a
    // string; a bare number would not compile.
    return std::string("haulroad ") + HAULROAD_VERSION;
}

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    // Below this a second of game time takes more than ten thousand frames: a typo, and a
    // script's `wait` would all but hang.
    constexpr float kLeastStep = 1e-4f;
    // The chained calls only describe the options and where their values go. No argument is
    // examined until p.parse at the end, so every option has to be registered before that call.
    engine::OptionParser p;
    // A flag with a third argument stores that value instead of true. --fullscreen and --windowed
    // share windowMode and store 1 and 0, so -1 remains when neither is given, and --no-vsync
    // stores false over a default of true.
    p.flag("help", out.help)
        .flag("headless", out.headless)
        .flag("version", out.version)
        .flag("fullscreen", out.windowMode, 1)
        .flag("windowed", out.windowMode, 0)
        .flag("no-vsync", out.vsync, false)
        .flag("offline", out.offline)
        .flag("verbose", out.verbose)
        .flag("frame-stats", out.frameStats)
        .flag("hash", out.printHash)
        .text("profile", out.profileDir)
        .text("assets", out.assetDir)
        .text("ads", out.adsMode)
        .text("script", out.scriptPath)
        .text("screenshot", out.screenshotPath)
        .custom("scene", "a scene name or build index",
                [&out](const std::string& v) -> std::string {
                    // The returned text is the complaint about the value; returning an empty
                    // string accepts it.
                    if (v.empty()) return "empty";
                    // A value made only of digits is a build index and must fit in 32 bits: "7"
                    // passes, while "99999999999" is refused. Anything with another character,
                    // such as "Level7", is taken as a name, and whether that scene exists is not
                    // checked here. Both forms are stored as text.
                    if (v.find_first_not_of("0123456789") == std::string::npos) {
                        long n = 0;
                        if (!engine::parseWholeNumber(v, n) || n > INT32_MAX)
                            return "no build list is that long";
                    }
                    out.scene = v;
                    return {};
                })
        .integer("seed", out.seed, 0u, UINT32_MAX)
        .integer("frames", out.frames, 0L, INT32_MAX)
        .number("step", out.frameStepSeconds, kLeastStep, 1)
        .number("fixed-step", out.fixedStepSeconds, kLeastStep, 1)
        .size("size", out.width, out.height, 320, 16384);
    // -h is the one short form, as most programs take it.
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program. The string_view makes == compare characters; two
    // plain char pointers would compare addresses.
    for (int i = 1; i < argc; ++i)
        args.emplace_back(std::string_view(argv[i]) == "-h" ? "--help" : argv[i]);
    return p.parse(args, error);
}

} // namespace app
