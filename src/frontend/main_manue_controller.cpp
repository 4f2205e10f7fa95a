/*
 * Switches the menu's panels in answer to button presses, the back key and the stored ShowLevels
 * request. The request is read by applyShowLevels, which start and Awkake both call. Quitting
 * takes two steps: QuitBtnClick or the back key opens the confirmation, and YesExit or NoExit
 * answers it. The link buttons share openLink, which tests for a connection first.
 */
#include "frontend/main_manue_controller.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "frontend/connectionavailabilty_modified.h"
#include "platform/core/log.h"
#include "platform/services/services.h"

namespace game {

void MainManueController::reflect(engine::TypeBuilder<MainManueController>& t) {
    t.field("NextPanel", &MainManueController::NextPanel)
        .field("CurrentPanel", &MainManueController::CurrentPanel)
        .field("SettingPanel", &MainManueController::SettingPanel)
        .field("StorePanel", &MainManueController::StorePanel)
        .field("Exitpanel", &MainManueController::Exitpanel)
        .field("MoreGamesURL", &MainManueController::MoreGamesURL)
        .field("RateUSURL", &MainManueController::RateUSURL)
        .field("PrivacyPolicyURL", &MainManueController::PrivacyPolicyURL);
    t.op("PlayButtonClick", &MainManueController::PlayButtonClick)
        .op("MoreGamesBtnClick", &MainManueController::MoreGamesBtnClick)
        .op("RateUsBtnClick", &MainManueController::RateUsBtnClick)
        .op("PrivacyBtnClick", &MainManueController::PrivacyBtnClick)
        .op("ShareBtnClick", &MainManueController::ShareBtnClick)
        .op("SettingBtnClick", &MainManueController::SettingBtnClick)
        .op("StoreBtnClick", &MainManueController::StoreBtnClick)
        .op("QuitBtnClick", &MainManueController::QuitBtnClick)
        .op("YesExit", &MainManueController::YesExit)
        .op("NoExit", &MainManueController::NoExit)
        .op("BackToMainPanel", &MainManueController::BackToMainPanel)
        .op("Awkake", &MainManueController::Awkake);
}

void MainManueController::applyShowLevels() {
    const int showLevels = stored::getInt(world(), keys::ShowLevels);
    if (showLevels == 1) {
        show(CurrentPanel, false);
        show(NextPanel, true);
        // Clearing the request makes it work once: the next call finds 0 and shows the main panel.
        stored::setInt(world(), keys::ShowLevels, 0);
    } else if (showLevels == 0) {
        show(CurrentPanel, true);
        show(NextPanel, false);
    }
}

void MainManueController::start() {
    applyShowLevels();
    // Logs the value left after the request was handled, so a request of 1 appears here as 0.
    log().info("ShowLevels==" + std::to_string(stored::getInt(world(), keys::ShowLevels)));
}

// Spelled differently from the engine's awake and declared without override, so it is reachable as
// an op. If start has already used up a request of 1, calling this afterwards finds 0 and switches
// back to the main panel.
void MainManueController::Awkake() {
    share = this;
    applyShowLevels();
}

void MainManueController::update() {
    // The back key asks to quit, and only from the main panel; the next panel has its own
    // back button.
    if (!engine::servicesOf(world()).backKeyDown()) return;
    // With the confirmation already open, another press of the back key changes nothing; it does
    // not close the panel.
    if (isShown(CurrentPanel) && !isShown(Exitpanel)) show(Exitpanel, true);
}

void MainManueController::PlayButtonClick() {
    // Play always stores game mode 0, replacing any mode chosen earlier.
    stored::setInt(world(), keys::GameMode, 0);
    show(CurrentPanel, false);
    show(NextPanel, true);
}

void MainManueController::BackToMainPanel() {
    show(NextPanel, false);
    show(CurrentPanel, true);
}

void MainManueController::openLink(const std::string& url) {
    // With a connection checker in the scene, its answer decides and a failed check shows its
    // no-network panel. Without one, a press while offline does nothing visible.
    ConnectionavailabiltyModified* connection = ConnectionavailabiltyModified::share.get();
    if (!connection) {
        // No checker in this scene: ask the platform directly.
        if (engine::servicesOf(world()).internetReachable())
            engine::servicesOf(world()).openUrl(url);
        return;
    }
    if (connection->InternetConectionAvailable())
        engine::servicesOf(world()).openUrl(url);
    else
        connection->ShowNonetworkPanel();
}

void MainManueController::MoreGamesBtnClick() {
    openLink(MoreGamesURL);
}
void MainManueController::RateUsBtnClick() {
    openLink(RateUSURL);
}
void MainManueController::PrivacyBtnClick() {
    openLink(PrivacyPolicyURL);
}

void MainManueController::ShareBtnClick() {
    // Sharing is not offered from the menu: SocialNetworks::ShareURL stands ready for a
    // caller, but this button does nothing.
}

void MainManueController::SettingBtnClick() {
    show(SettingPanel, true);
}
void MainManueController::StoreBtnClick() {
    show(StorePanel, true);
}

void MainManueController::QuitBtnClick() {
    if (!isShown(Exitpanel)) show(Exitpanel, true);
}

void MainManueController::YesExit() {
    engine::servicesOf(world()).quit();
    // Resets the request so that a later start opens on the main panel. It stands after quit(), so
    // it runs only if that call returns.
    stored::setInt(world(), keys::ShowLevels, 0);
}

void MainManueController::NoExit() {
    if (isShown(Exitpanel)) show(Exitpanel, false);
}

} // namespace game
