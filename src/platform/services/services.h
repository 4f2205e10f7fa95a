// The application's services: open a link, quit, package identifier, internet
// reachability, the back key and sharing. One Services object per world (a System), so
// two worlds in one test never share state.
//
// Desktop: call `services.useSystemOpener()` so links open in the browser (xdg-open);
// set `services.shareHandler` to copy the text to the clipboard; end the main loop when
// quitRequested(); send Escape (and Android-style Back) as Input key "escape".
// App: `--offline` calls setInternetReachable(false).
// Headless: leave the defaults: links and shares are only logged, nothing is spawned.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {

/// True for an absolute http:// or https:// link with a host and no control characters,
/// spaces, direction controls or user info ("name@"): the only links the game hands to
/// the system.
bool isOpenableUrl(const std::string& url);

/// Starts the system's opener (xdg-open) on `url` without a shell; false when it could
/// not be started. Callers check isOpenableUrl first.
bool spawnSystemOpener(const std::string& url, std::string& error);

class Services : public System {
  public:
    explicit Services(World& world) : world_(world) {}

    /// Opens an http(s) link; anything else is refused with a log line. False when
    /// refused or when the opener failed.
    bool openUrl(const std::string& url);
    /// Opens links with xdg-open from now on (the desktop game).
    void useSystemOpener();
    /// What opens a checked link; empty (the default) only logs it.
    std::function<bool(const std::string& url, std::string& error)> urlOpener;
    /// Links opened (or logged) so far, in order; a link the opener failed on is not one.
    const std::vector<std::string>& openedUrls() const { return opened_; }

    /// A short message for the player that no panel of the game carries (a link that
    /// could not be opened); the desktop shows the latest for a few seconds.
    void tellPlayer(std::string text);
    const std::string& playerNotice() const { return notice_; }
    /// Counts the notices told, so a shower sees a repeated message as new.
    int playerNoticeCount() const { return noticeCount_; }

    /// Asks the application to end; the main loop reads quitRequested().
    void quit();
    bool quitRequested() const { return quit_; }

    const std::string& packageIdentifier() const { return packageId_; }
    void setPackageIdentifier(std::string id) { packageId_ = std::move(id); }

    /// Whether the internet counts as reachable (a setting; `--offline` clears it).
    bool internetReachable() const { return reachable_; }
    void setInternetReachable(bool reachable) { reachable_ = reachable; }

    /// The back key (Escape) is held / went down this frame.
    bool backKey() const;
    bool backKeyDown() const;

    /// Shares a text: through shareHandler when set (the desktop copies it to the
    /// clipboard), else only logged. Always logs what it did.
    void share(const std::string& text);
    std::function<bool(const std::string& text)> shareHandler;

  private:
    World& world_;
    std::vector<std::string> opened_;
    std::string packageId_ = "com.haulroad.game";
    bool reachable_ = true;
    bool quit_ = false;
    std::string notice_;
    int noticeCount_ = 0;
};

/// The world's services, added on first use.
Services& servicesOf(World& world);
/// Adds the services to a world (same as servicesOf; for symmetry with the other modules).
void registerServices(World& world);

} // namespace engine
