// A world for the shop's tests: the coin counters, the consumables panel, the
// insufficient-funds panel over a pausing no-network checker, and a weapon store of
// three weapons with their models, info panels, lock labels and buttons.
#pragma once

#include <string>

#include "frontend/frontend_fixture.h"
#include "platform/core/game_time.h"
#include "shop/store_controller.h"
#include "shop/store_panel.h"
#include "shop/unsufficienct_amount_panel.h"
#include "shop/weapon_store.h"

namespace shop_test {

/// `prices` of the three weapons, `grenadePrice` on the consumables panel.
inline std::string shopScene(const std::string& prices = "250, 500, 1000",
                             const std::string& grenadePrice = "100") {
    // Four strings gather the fragments for each weapon, and the long literal below splices them
    // in. Prices are pasted as raw text, so both parameters must hold valid JSON numbers.
    std::string weapons, meshes, infos, titles;
    std::string p[3];
    {
        // Splits the list at its commas. "250, 500, 1000" gives "250", " 500" and " 1000"; the
        // leading spaces are harmless in JSON. Fewer than three prices leave an empty value and so
        // broken JSON, while a fourth is ignored.
        std::string rest = prices;
        for (int i = 0; i < 3; ++i) {
            const auto comma = rest.find(',');
            p[i] = rest.substr(0, comma);
            rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // The comma goes before every entry but the first, because JSON allows none after the
        // last.
        const std::string sep = i ? "," : "";
        // The number is joined to the id inside the quotes: for weapon 1 the reference reads
        // "lock1" and must match the id given in titles.
        weapons += sep + R"({"price": )" + p[i] +
                   R"(, "Locked": true, "LockedTitle": {"ref": "lock)" + n +
                   R"("}, "indexofweapon": )" + n + "}";
        meshes += sep + R"({"ref": "model)" + n + R"("})";
        infos += sep + R"({"ref": "info)" + n + R"("})";
        // Unlike the other three strings, this one holds whole scene objects, the lock labels and
        // info panels, and goes into the object list rather than into the Store's fields. The
        // models are written out by hand below, so a change in the number of weapons must be made
        // there as well.
        titles += sep + R"({"id": "lock)" + n + R"(", "name": "Lock)" + n + R"("},
                          {"id": "info)" +
                  n + R"(", "name": "Info)" + n + R"("})";
    }
    // References between objects go by id, while the getters of ShopWorld look objects up by name.
    // The balance text, for example, has the id "coin" but the name "Balance". Renaming an object
    // here means changing the getter or test that asks for it.
    return R"({"objects": [
      {"name": "Net", "components": [{"type": "ConnectionavailabiltyModified",
        "fields": {"NonetworkPanel": {"ref": "nonet"}}}]},
      {"id": "nonet", "name": "NoNetwork", "active": false},
      {"name": "Coins", "components": [{"type": "StoreController"}]},
      {"id": "short", "name": "ShortPanel", "active": false},
      {"id": "icon", "name": "Icon", "components": [{"type": "Image"}]},
      {"name": "Insufficient", "components": [{"type": "UnsufficienctAmountPanel",
        "fields": {"thisPanel": {"ref": "short"}, "TargetImage": {"ref": "icon"}}}]},
      {"id": "menu", "name": "Menu"},
      {"id": "texts", "name": "Texts", "children": [
        {"id": "gren", "name": "Grenades", "components": [{"type": "Text", "fields": {"text": "-"}}]},
        {"id": "coin", "name": "Balance", "components": [{"type": "Text", "fields": {"text": "-"}}]},
        {"id": "heal", "name": "Health", "components": [{"type": "Text", "fields": {"text": "-"}}]}]},
      {"id": "consumables", "name": "Consumables", "components": [{"type": "StorePanel", "fields": {
        "GernadPrice": )" +
           grenadePrice + R"(, "MidKitPrice": 100,
        "GernaCount": {"ref": "gren"}, "CoinsCount": {"ref": "coin"}, "HealthPackets": {"ref": "heal"},
        "CurrentPanel": {"ref": "consumables"}, "PreviousPanel": {"ref": "menu"}}}]},
      {"id": "model0", "name": "Model0"}, {"id": "model1", "name": "Model1"}, {"id": "model2", "name": "Model2"},
      )" + titles +
           R"(,
      {"id": "confirm", "name": "Confirm", "active": false},
      {"id": "price", "name": "Price", "components": [{"type": "Text"}]},
      {"id": "buy", "name": "Buy"}, {"id": "equip", "name": "Equip"},
      {"id": "prev", "name": "Previous", "active": false}, {"id": "next", "name": "Next", "active": false},
      {"id": "weapons", "name": "Weapons", "components": [{"type": "Store", "fields": {
        "AllWeapons": [)" +
           weapons + R"(], "AllWeapon3DMesh": [)" + meshes + R"(], "WeaponInfo": [)" + infos + R"(],
        "ConfirmPurchasepanel": {"ref": "confirm"}, "WeaponPrice": {"ref": "price"},
        "BuyButton": {"ref": "buy"}, "EquipedButton": {"ref": "equip"},
        "Currentpanel": {"ref": "weapons"}, "PrevPanel": {"ref": "prev"}, "NextPanel": {"ref": "next"}}}]}
    ]})";
}

// The constructor only registers the scene under the name "Shop"; open() loads it. A test can
// therefore set stored values first and have them in place when the shop's components start. The
// getters below need open() to have run.
struct ShopWorld : frontend_test::FrontWorld {
    explicit ShopWorld(const std::string& scene = shopScene()) : FrontWorld({{"Shop", scene}}) {}
    /// Loads the shop with the store as it stands and runs its first frame.
    std::string open() {
        // The frame runs even when loading fails, and the error is handed back afterwards. Callers
        // should check that it is empty before using the getters.
        std::string error = loadNow("Shop");
        frames(1);
        return error;
    }
    game::StoreController* coins() { return get<game::StoreController>("Coins"); }
    game::StorePanel* panel() { return get<game::StorePanel>("Consumables"); }
    game::Store* weapons() { return get<game::Store>("Weapons"); }
    game::UnsufficienctAmountPanel* insufficient() {
        return get<game::UnsufficienctAmountPanel>("Insufficient");
    }
    // Reads the preferences rather than a component, so a test can compare what was saved with
    // what the screen shows.
    int storedInt(const std::string& key) { return prefs->getInt(key); }
    float storedFloat(const std::string& key) { return prefs->getFloat(key); }
    // The result of the lookup is used without a null check, so the path must name an object that
    // has a Text component.
    std::string text(const std::string& path) { return get<engine::Text>(path)->text; }
    // Lets a test see whether an open panel has paused the game.
    float timeScale() { return world->time().timeScale(); }
};

} // namespace shop_test
