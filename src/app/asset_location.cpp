/*
 * Locates the game's data by testing folders for one marker file, the build list. The program's
 * path supplies the candidates, and a failed search returns an empty string with the reason in
 * error.
 */
#include "app/asset_location.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr const char* kBuildList = "scenes/build.json";

bool holdsAssets(const fs::path& dir) {
    // With an error code, a missing or unreadable folder gives false instead of an exception.
    std::error_code ec;
    return fs::is_regular_file(dir / kBuildList, ec);
}
} // namespace

std::vector<std::string> assetCandidates(const std::string& program,
                                         const std::string& installedRelative) {
    const fs::path dir = fs::path(program).parent_path();
    // For /opt/g/bin/haulroad and "../share/haulroad" this gives /opt/g/share/haulroad, then
    // /opt/g/bin/assets. Normalising works on the text alone, so the folders need not exist.
    return {(dir / installedRelative).lexically_normal().string(),
            (dir / "assets").lexically_normal().string()};
}

std::string findAssetDir(const std::string& chosen, const std::string& program,
                         const std::string& installedRelative, std::string& error) {
    if (!chosen.empty()) {
        if (holdsAssets(chosen)) return chosen;
        // There is no fallback to the candidates, so a mistyped folder is reported instead of
        // other assets being loaded unnoticed.
        error = "--assets " + chosen + ": no " + kBuildList + " in that folder";
        return {};
    }
    const auto candidates = assetCandidates(program, installedRelative);
    for (const auto& dir : candidates)
        if (holdsAssets(dir)) return dir;
    error = "cannot find the game's assets (looked for " + std::string(kBuildList) + " in";
    for (std::size_t i = 0; i < candidates.size(); ++i)
        error += (i ? " and " : " ") + candidates[i];
    error += "); start the game with --assets DIR";
    return {};
}

std::string programPath(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    // Resolves argv0 against the working folder; a null argv0 is replaced by an empty path.
    return fs::absolute(argv0 ? argv0 : "", ec).string();
}

} // namespace app
