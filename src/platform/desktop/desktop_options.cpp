#include "platform/desktop/desktop_options.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    // Anything smaller cannot show the HUD; anything larger is a typo.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}

} // namespace

bool parseDesktopOption(const std::vector<std::string>& args, std::size_t& index,
                        DesktopOptions& options, std::string& error) {
    if (index >= args.size()) return false;
    const std::string& name = args[index];
    auto value = [&](std::string& out) {
        if (index + 1 >= args.size() || args[index + 1].rfind("--", 0) == 0) {
            error = name + " needs a value";
            ++index;
            return false;
        }
        out = args[index + 1];
        index += 2;
        return true;
    };

    if (name == "--fullscreen") {
        options.fullscreen = true;
        ++index;
        return true;
    }
    if (name == "--no-vsync") {
        options.vsync = false;
        ++index;
        return true;
    }
    if (name == "--frame-stats") {
        options.printFrameStats = true;
        ++index;
        return true;
    }
    std::string text;
    if (name == "--size") {
        if (value(text) && !parseSize(text, options.width, options.height))
            error = "--size wants WIDTHxHEIGHT (64 to 16384 each), got '" + text + "'";
        return true;
    }
    if (name == "--frames") {
        int n = 0;
        if (value(text)) {
            if (!parseInt(text, n) || n < 0)
                error = "--frames wants a whole number of frames, got '" + text + "'";
            else
                options.frames = n;
        }
        return true;
    }
    if (name == "--screenshot") {
        if (value(text)) options.screenshotPath = text;
        return true;
    }
    if (name == "--fixed-step") {
        if (value(text)) {
            float s = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, s);
            if (ec != std::errc() || ptr != end || !std::isfinite(s) || s < 0 || s > 1)
                error = "--fixed-step wants seconds between 0 and 1, got '" + text + "'";
            else
                options.fixedFrameSeconds = s;
        }
        return true;
    }
    return false;
}

const char* desktopOptionsHelp() {
    return "  --size WxH         window size (default 1280x720)\n"
           "  --fullscreen       start in fullscreen; F11 toggles\n"
           "  --no-vsync         do not wait for the display between frames\n"
           "  --frames N         run N frames, then exit\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --fixed-step S     advance the game S seconds per frame instead of real time\n"
           "  --frame-stats      print frame-time figures at exit\n";
}

} // namespace engine
