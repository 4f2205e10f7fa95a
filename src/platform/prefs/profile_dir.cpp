#include "platform/prefs/profile_dir.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

std::string absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // The XDG rule: a relative path in these variables is invalid and is ignored.
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string homeDir() {
    std::string home = absoluteEnv("HOME");
    if (!home.empty()) return home;
    // Services and some launchers start us without HOME; the password entry still knows it.
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

std::string withSlash(std::string dir) {
    if (dir.back() != '/') dir += '/';
    return dir;
}

} // namespace

std::string defaultProfileDir(const std::string& game) {
    std::string base = absoluteEnv("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = homeDir();
        if (home.empty()) return {};
        base = withSlash(home) + ".local/share";
    }
    return withSlash(withSlash(base) + game);
}

} // namespace engine
