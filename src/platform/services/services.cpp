#include "platform/services/services.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/input.h"
#include "platform/core/log.h"

extern char** environ;

namespace engine {

namespace {
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

namespace {
// U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069, as UTF-8.
bool hasBidiControl(const std::string& s) {
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 == 0xD8 && b1 == 0x9C) return true;
        if (b0 != 0xE2 || i + 2 >= s.size()) continue;
        const auto b2 = static_cast<unsigned char>(s[i + 2]);
        if (b1 == 0x80 && (b2 == 0x8E || b2 == 0x8F || (b2 >= 0xAA && b2 <= 0xAE))) return true;
        if (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9) return true;
    }
    return false;
}
} // namespace

bool isOpenableUrl(const std::string& url) {
    std::size_t hostStart = 0;
    if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    // Spaces and control characters could be read as several arguments or hide a
    // different link from the player; a real link escapes them.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // Right-to-left and other direction controls can show a link backwards, so that it
    // reads as another address than the one it opens.
    if (hasBidiControl(url)) return false;
    // Parsers disagree on whether a backslash ends the host ("a.example\\@b.example"); a
    // real link escapes it, so one is refused wherever it is.
    if (url.find('\\') != std::string::npos) return false;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string host = url.substr(
        hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // "https://good.example@evil.example/" opens evil.example: user info in a link only
    // serves to disguise where it goes.
    if (host.find('@') != std::string::npos) return false;
    if (host.empty() || host[0] == ':' || host[0] == '.') return false;
    return true;
}

namespace {

/// Openers still running when spawnSystemOpener gave up waiting (a browser that xdg-open
/// runs in the foreground); reaped on later calls so none is left a zombie for long.
std::vector<pid_t>& pendingOpeners() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapPendingOpeners() {
    auto& pids = pendingOpeners();
    for (std::size_t i = 0; i < pids.size();) {
        int status = 0;
        if (waitpid(pids[i], &status, WNOHANG) != 0) {
            pids[i] = pids.back();
            pids.pop_back();
        } else {
            ++i;
        }
    }
}

std::string openerFailure(int status) {
    if (WIFSIGNALED(status))
        return "xdg-open was stopped by signal " + std::to_string(WTERMSIG(status));
    // xdg-open's own codes: 3 a tool it needs is missing (no browser), 4 the action failed.
    const int code = WEXITSTATUS(status);
    if (code == 3) return "no browser or link handler is installed (xdg-open exit 3)";
    if (code == 4) return "the browser could not open it (xdg-open exit 4)";
    return "xdg-open failed (exit " + std::to_string(code) + ")";
}

} // namespace

bool spawnSystemOpener(const std::string& url, std::string& error) {
    reapPendingOpeners();
    // No shell: the link is one argv entry, so nothing in it can become a command. The
    // opener's own chatter (and a browser's) goes nowhere: the terminal is the player's,
    // and what went wrong is read from its exit status.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
        error = std::string("could not start xdg-open: ") + std::strerror(rc);
        return false;
    }
    // xdg-open hands the link to the browser and exits, normally within a fraction of a
    // second; its status says whether that worked. One that is still running after a
    // second has started a browser in the foreground: the link is open.
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            error = openerFailure(status);
            return false;
        }
        if (done < 0) return true; // reaped elsewhere: nothing more to learn
        struct timespec ts {
            0, 10'000'000
        };
        nanosleep(&ts, nullptr);
    }
    pendingOpeners().push_back(pid);
    return true;
}

bool Services::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        world_.log().warning("refused to open '" + url +
                             "': only http:// and https:// links are opened");
        return false;
    }
    opened_.push_back(url);
    if (!urlOpener) {
        world_.log().info("open URL: " + url);
        return true;
    }
    std::string error;
    if (!urlOpener(url, error)) {
        opened_.pop_back();
        world_.log().warning("could not open '" + url + "': " + error);
        tellPlayer("The link could not be opened: " + error);
        return false;
    }
    world_.log().info("opened URL: " + url);
    return true;
}

void Services::tellPlayer(std::string text) {
    notice_ = std::move(text);
    ++noticeCount_;
}

void Services::useSystemOpener() {
    urlOpener = spawnSystemOpener;
}

void Services::quit() {
    if (!quit_) world_.log().info("quit requested");
    quit_ = true;
}

bool Services::backKey() const {
    return world_.input().key("escape");
}
bool Services::backKeyDown() const {
    return world_.input().keyDown("escape");
}

void Services::share(const std::string& text) {
    if (shareHandler) {
        if (shareHandler(text))
            world_.log().info("shared (copied to the clipboard): " + text);
        else
            world_.log().warning("share failed: " + text);
        return;
    }
    world_.log().info("share (no share target on this platform): " + text);
}

Services& servicesOf(World& world) {
    if (auto* s = world.system<Services>()) return *s;
    return world.addSystem<Services>(world);
}

void registerServices(World& world) {
    servicesOf(world);
}

} // namespace engine
