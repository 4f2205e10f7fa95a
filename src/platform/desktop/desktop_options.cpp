/*
 * Ties each desktop command-line option to a field of DesktopOptions and holds the help text that
 * describes them, so a new option needs an entry in both functions.
 */
#include "platform/desktop/desktop_options.h"

#include "platform/core/option_parser.h"

namespace engine {

// The flags that pass false store it when given: --windowed clears the same field that
// --fullscreen sets.
void addDesktopOptions(OptionParser& parser, DesktopOptions& options) {
    // Anything smaller cannot show the HUD; anything larger is a typo.
    parser.size("size", options.width, options.height, 64, 16384)
        .flag("fullscreen", options.fullscreen)
        .flag("windowed", options.fullscreen, false)
        .flag("no-vsync", options.vsync, false)
        .flag("frame-stats", options.printFrameStats)
        .integer("frames", options.frames, 0, 1 << 30)
        .text("screenshot", options.screenshotPath)
        .number("fixed-step", options.fixedFrameSeconds, 0, 1);
}

// The literals join into one static string, so the caller frees nothing. The default size is
// repeated from DesktopOptions and must change with it.
const char* desktopOptionsHelp() {
    return "  --size WxH         window size (default 1280x720)\n"
           "  --fullscreen       start in fullscreen; F11 toggles\n"
           "  --windowed         start in a window (the default)\n"
           "  --no-vsync         do not wait for the display between frames\n"
           "  --frames N         run N frames, then exit\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --fixed-step S     advance the game S seconds per frame instead of real time\n"
           "  --frame-stats      print frame-time figures at exit\n";
}

} // namespace engine
