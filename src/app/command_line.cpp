#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace app {

namespace {
bool toLong(const std::string& s, long& out) {
    try {
        std::size_t n = 0;
        out = std::stol(s, &n);
        return n == s.size();
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

const char* usageText() {
    return "usage: haulroad [options]\n"
           "  --headless            run without window or sound, at a fixed frame step\n"
           "  --profile DIR         keep saved progress in DIR (default $XDG_DATA_HOME/haulroad)\n"
           "  --scene NAME|INDEX    start in this scene (default: build index 0)\n"
           "  --seed N              seed of the game's random numbers\n"
           "  --frames N            stop after N frames\n"
           "  --script FILE         play a test script (in the window too, each frame drawn)\n"
           "  --step SECONDS        the script's or headless frame step (default 1/60)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --fullscreen          start full screen (F11 toggles)\n"
           "  --no-vsync            do not wait for the display\n"
           "  --screenshot FILE     save a PNG after the last frame (with --frames)\n"
           "  --offline             behave as if the internet were unreachable (no ad loads)\n"
           "  --ads fill|none|flaky how the offline ad networks fill (see data/ad_networks.json)\n"
           "  --assets DIR          load assets from DIR\n"
           "  --fixed-step SECONDS  desktop: feed each frame this much time (repeatable pictures)\n"
           "  --frame-stats         desktop: print frame-time figures at exit\n"
           "  --verbose             print the game's log\n";
}

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--headless")
            out.headless = true;
        else if (a == "--fullscreen")
            out.fullscreen = true;
        else if (a == "--no-vsync")
            out.vsync = false;
        else if (a == "--offline")
            out.offline = true;
        else if (a == "--verbose")
            out.verbose = true;
        else if (a == "--frame-stats")
            out.frameStats = true;
        else if (a == "--profile") {
            if (!value(out.profileDir)) return false;
        } else if (a == "--assets") {
            if (!value(out.assetDir)) return false;
        } else if (a == "--ads") {
            if (!value(out.adsMode)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--script") {
            if (!value(out.scriptPath)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshotPath)) return false;
        } else if (a == "--seed" || a == "--frames") {
            if (!value(v)) return false;
            if (!toLong(v, n) || n < 0) {
                error = a + " needs a whole number, got '" + v + "'";
                return false;
            }
            if (a == "--seed")
                out.seed = static_cast<unsigned>(n);
            else
                out.frames = n;
        } else if (a == "--step" || a == "--fixed-step") {
            if (!value(v)) return false;
            float seconds = 0;
            try {
                seconds = std::stof(v);
            } catch (const std::exception&) {
            }
            if (!(seconds > 0 && seconds <= 1)) {
                error = a + " needs seconds between 0 and 1, got '" + v + "'";
                return false;
            }
            (a == "--step" ? out.frameStepSeconds : out.fixedStepSeconds) = seconds;
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') ||
                w < 320 || h < 240 || w > 16384 || h > 16384) {
                error = "--size needs WxH (at least 320x240), got '" + v + "'";
                return false;
            }
            out.width = w;
            out.height = h;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

} // namespace app
