/*
 * Serves the menu's buttons and its cash label. start() restores normal time, hides the exit
 * prompt and asks for the splash ad; update() refreshes the label from storage. The other methods
 * are handlers registered by name: they open links, raise or drop the exit prompt, quit, or cover
 * the screen and turn to the ad manager.
 */
#include "frontend/socail_manager.h"

#include "ads/ad_manager.h"
#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/ads/startapp.h"
#include "platform/core/game_time.h"
#include "platform/services/services.h"

namespace game {

namespace {
constexpr int kLeavingMenuAd = 0;
} // namespace

void SocailManager::reflect(engine::TypeBuilder<SocailManager>& t) {
    t.field("loading", &SocailManager::loading)
        .field("totalcoins", &SocailManager::totalcoins)
        .field("exitPanal", &SocailManager::exitPanal);
    t.op("more", &SocailManager::more)
        .op("privacy", &SocailManager::privacy)
        .op("rateUs", &SocailManager::rateUs)
        .op("gotoLevel", &SocailManager::gotoLevel)
        .op("getUserName", &SocailManager::getUserName)
        .op("exit", &SocailManager::exit)
        .op("yes", &SocailManager::yes)
        .op("quitGame", &SocailManager::quitGame)
        .op("no", &SocailManager::no)
        .op("showRewardVideo", &SocailManager::showRewardVideo);
}

void SocailManager::start() {
    // A time scale of 0 left over from a paused scene would hold up timed work here and keep
    // SettingController muting the sound.
    time().setTimeScale(1);
    show(exitPanal, false);
    // StartApp's splash ad, asked of the SDK directly (it shows once per launch).
    engine::ads::startAppOf(world()).showSplash();
}

void SocailManager::update() {
    // Storage is read and the text rebuilt on one frame in ten, so the label can trail a change by
    // a few frames.
    if (time().frameCount() % 10 != 0) return;
    if (engine::Text* label = totalcoins.get())
        label->text = std::to_string(stored::getInt(world(), keys::PLAYER_CASH));
}

void SocailManager::more(const std::string& link) {
    engine::servicesOf(world()).openUrl(link);
}
void SocailManager::privacy(const std::string& link) {
    engine::servicesOf(world()).openUrl(link);
}
void SocailManager::rateUs(const std::string& link) {
    auto& services = engine::servicesOf(world());
    // Nothing is put between the two parts, so the link must end exactly where the package
    // identifier belongs.
    services.openUrl(link + services.packageIdentifier());
}

// The argument is ignored, so every button bound here does the same, and this method loads no
// scene itself.
void SocailManager::gotoLevel(const std::string&) {
    show(loading, true);
    AdManager::ask(world(), kLeavingMenuAd);
}

void SocailManager::getUserName() {
    stored::setString(world(), keys::playerName, "");
}
void SocailManager::exit() {
    show(exitPanal, true);
}
void SocailManager::yes() {
    engine::servicesOf(world()).quit();
    // Should quit() return, the prompt is closed as well; quitGame() leaves the screen as it is.
    show(exitPanal, false);
}
void SocailManager::quitGame() {
    engine::servicesOf(world()).quit();
}
void SocailManager::no() {
    show(exitPanal, false);
}
void SocailManager::showRewardVideo() {}

} // namespace game
