/*
 * Asks the platform services whether the internet is reachable, and ties the no-connection panel
 * to the time scale: zero while it is up, one once it is closed.
 */
#include "frontend/connectionavailabilty_modified.h"

#include "common/show.h"
#include "platform/core/game_time.h"
#include "platform/services/services.h"

namespace game {

void ConnectionavailabiltyModified::reflect(engine::TypeBuilder<ConnectionavailabiltyModified>& t) {
    t.field("NonetworkPanel", &ConnectionavailabiltyModified::NonetworkPanel);
    t.op("ShowNonetworkPanel", &ConnectionavailabiltyModified::ShowNonetworkPanel)
        .op("CloseNonetworkPanel", &ConnectionavailabiltyModified::CloseNonetworkPanel);
}

void ConnectionavailabiltyModified::awake() {
    // The last checker to wake takes the place of any earlier one.
    share = this;
}

bool ConnectionavailabiltyModified::InternetConectionAvailable() {
    return engine::servicesOf(world()).internetReachable();
}

void ConnectionavailabiltyModified::ShowNonetworkPanel() {
    time().setTimeScale(0);
    show(NonetworkPanel, true);
}

void ConnectionavailabiltyModified::CloseNonetworkPanel() {
    time().setTimeScale(1);
    show(NonetworkPanel, false);
    // The hook stays null until the shop sets it, so closing works without a shop.
    if (closeShopPanel) closeShopPanel(world());
}

} // namespace game
