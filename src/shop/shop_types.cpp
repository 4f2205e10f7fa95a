#include "shop/shop_types.h"

#include "frontend/connectionavailabilty_modified.h"
#include "platform/core/world.h"
#include "shop/coin_texts.h"
#include "shop/showcase_view.h"
#include "shop/store_controller.h"
#include "shop/store_panel.h"
#include "shop/unsufficienct_amount_panel.h"
#include "shop/weapon_demo_animtion.h"
#include "shop/weapon_store.h"

namespace game {

void registerShopTypes(engine::World& world) {
    auto& types = world.types();
    types.add<StoreController>();
    types.add<StorePanel>();
    types.add<UnsufficienctAmountPanel>();
    types.add<InAppCoins>();
    types.add<scoretext>();
    types.add<Store>();
    types.add<WeaponDemoAnimtion>();
    types.add<ShowcaseView>();
    // Closing the no-network panel also closes the insufficient-funds panel it may have
    // opened over (its watch-video buttons lead there).
    ConnectionavailabiltyModified::closeShopPanel = [](engine::World& w) {
        UnsufficienctAmountPanel* panel = UnsufficienctAmountPanel::share.get();
        if (panel && &panel->world() == &w) panel->closeUnsuffienPanel();
    };
}

} // namespace game
