// The game's command line.
#pragma once

#include <string>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string profileDir; // "" = the default data folder
    std::string assetDir;   // "" = the assets the game was built with
    std::string scene;      // name or build index; "" = build index 0
    unsigned seed = 12345;
    long frames = 0; // 0 = until quit (desktop) / script end (headless)
    std::string scriptPath;
    float frameStepSeconds = 1.0f / 60.0f;
    int width = 0; // 0 = not given: the size the window had last time, or 1280x720
    int height = 0;
    int windowMode = -1; // -1 = as last time, 0 = --windowed, 1 = --fullscreen
    bool vsync = true;
    std::string screenshotPath;
    bool offline = false;
    std::string adsMode; // "" = each ad network fills as its data says
    bool verbose = false;
    float fixedStepSeconds = 0; // desktop: seconds fed per frame; 0 = real time
    bool frameStats = false;
    bool printHash = false; // headless: print the run's hash at the end
};

/// Parses argv; false with `error` for an unknown option or a bad value.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* usageText();
/// "haulroad 0.1", for --version.
std::string versionText();

} // namespace app
