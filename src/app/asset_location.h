// Where the game's assets are: the folder the player named, or the one that came with the
// program (installed: <prefix>/share/haulroad beside <prefix>/bin; in the build tree: the
// `assets` link CMake puts beside the binary). Nothing is compiled in as an absolute path,
// so an installed or moved game finds its own assets from any working folder.
#pragma once

#include <string>
#include <vector>

namespace app {

/// The folders tried for the program at `programPath`, in order.
std::vector<std::string> assetCandidates(const std::string& programPath,
                                         const std::string& installedRelative);
/// The asset folder: `chosen` when not empty (it must hold scenes/build.json), else the
/// first candidate that holds scenes/build.json. "" with `error` naming what was tried.
std::string findAssetDir(const std::string& chosen, const std::string& programPath,
                         const std::string& installedRelative, std::string& error);
/// The running program's own path (/proc/self/exe), or `argv0` when that is unknown.
std::string programPath(const char* argv0);

} // namespace app
