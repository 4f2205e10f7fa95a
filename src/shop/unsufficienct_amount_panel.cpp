/*
 * Opens over the shop when coins run short, picks the item's picture from stored flags and stops
 * game time until it is closed. Callers store their flag first and then call ShowUnsuffienPanel;
 * closing restores time and clears the flags for the next refusal. The video buttons share one
 * test, a reachable network plus AdReady, and either write a flag or bring up the no-network panel
 * of the connectivity checker.
 */
#include "shop/unsufficienct_amount_panel.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "frontend/connectionavailabilty_modified.h"
#include "platform/core/game_object.h"
#include "platform/core/game_time.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game {

void UnsufficienctAmountPanel::reflect(engine::TypeBuilder<UnsufficienctAmountPanel>& t) {
    t.field("thisPanel", &UnsufficienctAmountPanel::thisPanel)
        .field("_WatchVideoBtn", &UnsufficienctAmountPanel::_WatchVideoBtn)
        .field("AdReady", &UnsufficienctAmountPanel::AdReady)
        .field("_instance", &UnsufficienctAmountPanel::_instance)
        .field("itmeIcons", &UnsufficienctAmountPanel::itmeIcons)
        .field("TargetImage", &UnsufficienctAmountPanel::TargetImage);
    t.op("ShowUnsuffienPanel", &UnsufficienctAmountPanel::ShowUnsuffienPanel)
        .op("closeUnsuffienPanel", &UnsufficienctAmountPanel::closeUnsuffienPanel)
        .op("WatchVidecoins", &UnsufficienctAmountPanel::WatchVidecoins)
        .op("WatchVide_Grenade", &UnsufficienctAmountPanel::WatchVide_Grenade)
        .op("WatchVide_Health", &UnsufficienctAmountPanel::WatchVide_Health)
        .op("WatchVide", &UnsufficienctAmountPanel::WatchVide);
}

void UnsufficienctAmountPanel::start() {
    share = this;
    // The scene is searched only when there is neither a shared checker nor one already assigned
    // to _instance.
    if (ConnectionavailabiltyModified::share || _instance) return;
    _instance = world().findObjectOfType<ConnectionavailabiltyModified>();
}

int UnsufficienctAmountPanel::chosenIcon() {
    // Health wins when both flags are 1. The coins flag is not read: coins are the fallback, so a
    // weapon refusal shows the coins picture only while the other two flags are clear.
    if (stored::getInt(world(), keys::Health) == 1) return kHealthIcon;
    if (stored::getInt(world(), keys::Gernades) == 1) return kGrenadeIcon;
    return kCoinsIcon;
}

void UnsufficienctAmountPanel::ShowUnsuffienPanel() {
    const int icon = chosenIcon();
    // A list too short for the chosen icon leaves the previous picture in place; with two entries,
    // the coins icon (2) is skipped.
    if (engine::Image* target = TargetImage.get())
        if (icon < static_cast<int>(itmeIcons.size())) target->sprite = itmeIcons[icon];
    show(thisPanel, true);
    // Scale 0 also stops StorePanel's polling until closeUnsuffienPanel sets the scale back to 1.
    time().setTimeScale(0);
}

void UnsufficienctAmountPanel::closeUnsuffienPanel() {
    show(thisPanel, false);
    time().setTimeScale(1);
    // The three clears go into one transaction. A flag left at 1 would decide the picture of the
    // next refusal, whatever item that one was for.
    engine::Prefs::Transaction clear(world().prefs());
    stored::setInt(world(), keys::Health, 0);
    stored::setInt(world(), keys::Gernades, 0);
    stored::setInt(world(), keys::Coins, 0);
}

ConnectionavailabiltyModified* UnsufficienctAmountPanel::checker() {
    if (ConnectionavailabiltyModified* shared = ConnectionavailabiltyModified::share.get())
        return shared;
    return _instance.get();
}

bool UnsufficienctAmountPanel::videoPossible() {
    ConnectionavailabiltyModified* net = checker();
    // With no checker at all the answer is false, and openNoNetwork then has no panel to show.
    return net && net->InternetConectionAvailable() && AdReady;
}

void UnsufficienctAmountPanel::openNoNetwork() {
    if (ConnectionavailabiltyModified* net = checker()) net->ShowNonetworkPanel();
}

void UnsufficienctAmountPanel::WatchVidecoins() {
    if (videoPossible())
        stored::setInt(world(), keys::Coins, 1);
    else
        openNoNetwork();
}

void UnsufficienctAmountPanel::WatchVide_Grenade() {
    if (videoPossible())
        stored::setInt(world(), keys::Gernades, 1);
    else
        openNoNetwork();
}

void UnsufficienctAmountPanel::WatchVide_Health() {
    // The health item's video clears its flag rather than setting it.
    if (videoPossible())
        stored::setInt(world(), keys::Health, 0);
    else
        openNoNetwork();
}

void UnsufficienctAmountPanel::WatchVide() {
    if (videoPossible()) return;
    if (ConnectionavailabiltyModified* shared = ConnectionavailabiltyModified::share.get()) {
        shared->ShowNonetworkPanel();
        return;
    }
    // Closing comes first here, so game time runs again and the flags are cleared before the
    // scene's own checker shows its panel. With a shared checker, the branch above leaves this
    // panel open and the game paused.
    closeUnsuffienPanel();
    if (ConnectionavailabiltyModified* own = _instance.get()) own->ShowNonetworkPanel();
}

} // namespace game
