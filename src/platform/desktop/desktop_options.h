// What the desktop backend is asked to do: window size and mode, how many frames to run,
// where to put a screenshot, and the hooks the game listens on.
#pragma once

#include <functional>
#include <string>

namespace engine {

class OptionParser;

struct DesktopOptions {
    /// Window size in screen pixels (ignored in fullscreen, which takes the desktop's).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// Frames to run before returning; 0 runs until the window closes or the game quits.
    int frames = 0;
    /// When set, the last frame drawn is saved here as a PNG before returning.
    std::string screenshotPath;
    /// Seconds per frame fed to the world; 0 uses the real time between frames. Screenshot
    /// runs set a fixed step so the picture does not depend on the machine's speed.
    float fixedFrameSeconds = 0;
    /// Prints frame-time figures (median, 95th percentile, frames per second) at exit.
    bool printFrameStats = false;
    std::string title = "Haulroad";
    /// A PNG for the window's icon; "" keeps the system's.
    std::string iconPath;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// When set, a script plays before the free-running loop: called once with a function
    /// that runs and draws one frame of `step` seconds (false once the window is closed),
    /// it returns the script's exit code. A failed script ends the run with that code;
    /// otherwise the game runs on until closed (or for `frames` more frames).
    std::function<int(const std::function<bool(float step)>& frame)> script;

    /// The preference key of the stored quality level. With nothing stored there yet, a
    /// free-running start measures its frames and stores the best level that holds 30 a
    /// second ("" never measures).
    std::string qualityKey;
    /// True while a level is being driven: the frames the measuring counts.
    std::function<bool()> inPlay;

    /// Called when the window gains (true) or loses (false) keyboard focus, so the game
    /// can pause itself when the player switches away.
    std::function<void(bool focused)> onFocusChanged;

    /// Called once as the window closes with its windowed size (screen units) and whether
    /// it was full screen, so the game can open the same way next time.
    std::function<void(int width, int height, bool fullscreen)> onWindowClosed;
};

/// Adds the desktop options to a command-line parser, each writing into `options`:
///   --size WxH        window size, e.g. --size 1920x1080
///   --fullscreen      start in fullscreen (F11 toggles at run time)
///   --windowed        start in a window (the last of the two wins)
///   --no-vsync        present as fast as possible
///   --frames N        run N frames, then return
///   --screenshot FILE save the last frame as a PNG (with --frames)
///   --fixed-step S    feed the world S seconds per frame instead of real time
///   --frame-stats     print frame-time figures at exit
void addDesktopOptions(OptionParser& parser, DesktopOptions& options);

/// One line per option, for the game's --help text.
const char* desktopOptionsHelp();

} // namespace engine
