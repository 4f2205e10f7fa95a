// The garage: truck ownership, paging, buying, play, and the upgrade workshop's first
// run, purchases, limits and the tuning it publishes for the level.
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "vehicle/truck_selection.h"
#include "vehicle/truck_switch_manager.h"
#include "vehicle/up_grade.h"

using frontend_test::FrontWorld;

namespace {

// The id serves as the name as well, so a ref such as "cash" and a path lookup such as
// active("cash") use the same word. Whatever is passed in extra is pasted in just before the
// closing brace, so it has to start with its own comma.
std::string object(const std::string& id, const std::string& extra = "") {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(")" + extra + "}";
}
std::string text(const std::string& id) {
    return object(id, R"(, "components": [{"type": "Text"}])");
}
std::string slider(const std::string& id) {
    return object(id, R"(, "components": [{"type": "Slider"}])");
}

// Four trucks priced 0, 3000, 6000, 9000; every price list is 1000, 2000, 3000, 4000,
// 5000, 6000 (five purchases) except truck 1's handling: 1000 twice (one purchase).
std::string garageScene() {
    // The scene text is put together in parts: the truck entries, one price list set per stat and
    // the records of preference keys, all spliced into the object tree at the end. The tests rely
    // on its numbers, so a changed price or list length here changes the expected cash and counts
    // below.
    std::string cars, prices;
    const char* names[] = {"Hauler", "Tipper", "Roadking", "Titan"};
    for (int i = 0; i < 4; ++i) {
        // The separator goes in front of each entry except the first, so no trailing comma breaks
        // the JSON. The ref and the price both follow from i: truck 2 points at car2 and costs
        // 6000.
        cars += std::string(i ? "," : "") + R"({"CarObject": {"ref": "car)" + std::to_string(i) +
                R"("}, "Name": ")" + names[i] + R"(", "price": )" + std::to_string(i * 3000) + "}";
    }
    // Gives one list per truck, in truck order. The field name is a parameter because each stat
    // spells its own differently. Despite the name, shortFirst shortens the list at index 1, which
    // is the second truck; the other three keep six entries.
    auto lists = [](const char* field, bool shortFirst) {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            const char* list =
                shortFirst && i == 1 ? "[1000, 1000]" : "[1000, 2000, 3000, 4000, 5000, 6000]";
            out += std::string(i ? "," : "") + R"({")" + field + R"(": )" + list + "}";
        }
        return "[" + out + "]";
    };
    std::string records;
    // These strings are the keys under which the workshop stores each truck's stats, so truck 2
    // gets "handling2", "accerlaration2", "power2" and "nitro2". The tests read the same keys back
    // from the preferences.
    for (int i = 0; i < 4; ++i) {
        const std::string t = std::to_string(i);
        records += std::string(i ? "," : "") + R"({"handling": "handling)" + t +
                   R"(", "accerlaration": "accerlaration)" + t + R"(", "power": "power)" + t +
                   R"(", "nitro": "nitro)" + t + R"("})";
    }
    // The four cars are children of the holder, hence paths such as "holder/car1", and hiding the
    // holder hides them all together. The outOfCash panel starts active here, unlike maxLimit and
    // the two loading panels, so a test that finds it hidden after the first frame shows that the
    // garage hid it.
    return R"({"objects": [)" +
           object("holder", R"(, "children": [)" + object("car0") + "," + object("car1") + "," +
                                object("car2") + "," + object("car3") + "]") +
           "," + object("outOfCash") + "," + object("maxLimit", R"(, "active": false)") + "," +
           object("loading", R"(, "active": false)") + "," +
           object("backloading", R"(, "active": false)") + "," + text("cash") + "," +
           text("price") + "," + text("name") + "," + object("buy") + "," + object("play") + "," +
           object("upgradeToggle") + "," + object("priceHolder") + "," + slider("statH") + "," +
           slider("statA") + "," + slider("statP") + "," + slider("statN") + "," + slider("wH") +
           "," + slider("wA") + "," + slider("wP") + "," + slider("wN") + "," + text("hPrice") +
           "," + text("hLevel") + "," + text("hUp") + "," + text("aPrice") + "," + text("pPrice") +
           "," + text("nPrice") + R"(,
      {"name": "Garage", "components": [{"type": "vehicleLockManager", "fields": {
        "outOfCash": {"ref": "outOfCash"}, "maxLimit": {"ref": "maxLimit"}, "truckHolder": {"ref": "holder"},
        "loading": {"ref": "loading"}, "backloading": {"ref": "backloading"}, "plyerCash": {"ref": "cash"},
        "priceText": {"ref": "price"}, "name": {"ref": "name"}, "buyBTN": {"ref": "buy"}, "playBTN": {"ref": "play"},
        "UpGrade": {"ref": "upgradeToggle"}, "priceTextHolder": {"ref": "priceHolder"},
        "handlingSlider": {"ref": "statH"}, "accerlarationSlider": {"ref": "statA"}, "powerSlider": {"ref": "statP"},
        "nitroSlider": {"ref": "statN"}, "cars": [)" +
           cars + R"(]}}]},
      {"name": "Workshop", "components": [{"type": "UP_GRADE", "fields": {
        "handling": {"ref": "wH"}, "accerlaration": {"ref": "wA"}, "power": {"ref": "wP"}, "nitro": {"ref": "wN"},
        "handPurchasingButton": {"ref": "hPrice"}, "handlingLevelText": {"ref": "hLevel"}, "handleLevelUptext": {"ref": "hUp"},
        "accerlarationPurchasingButton": {"ref": "aPrice"}, "powerPurchasingButton": {"ref": "pPrice"},
        "nitroPurchasingButton": {"ref": "nPrice"},
        "mhandlingValues": )" +
           lists("handlingPurchasingValues", true) + R"(,
        "mAccerlarationValues": )" +
           lists("accerlarationPurchasingvalues", false) + R"(,
        "mPowerValues": )" +
           lists("powerPurchasingValues", false) + R"(,
        "mNitroValues": )" +
           lists("nitroPurchasingVaues", false) + R"(,
        "myUpGrades": [)" +
           records + R"(]}}]}
    ]})";
}

// Preferences have to be filled before open() or load(), because the first frame already reads
// them: it picks the owned trucks, writes the first-run values and sets the labels.
struct Garage : FrontWorld {
    // One frame is run after loading so that the first-frame work is done when a test begins to
    // press buttons. Tests about presses before that frame call load() directly instead. The frame
    // does not clear a load error, which is what the caller checks.
    std::string open() {
        std::string e = load(garageScene());
        frames(1);
        return e;
    }
    game::vehicleLockManager* garage() { return get<game::vehicleLockManager>("Garage"); }
    game::UP_GRADE* workshop() { return get<game::UP_GRADE>("Workshop"); }
    // The component is used without a null check, so the path must name an object that carries a
    // Text.
    std::string label(const std::string& path) { return get<engine::Text>(path)->text; }
};

} // namespace

TEST(TruckSelection, FreshStoreOwnsTruckZeroAndShowsTheOthersLockedWithPrices) {
    Garage w;
    // The zero is set before the scene opens, so the 1 expected below can only come from the
    // garage's own start.
    w.world->time().setTimeScale(0); // coming from a paused level
    ASSERT_EQ(w.open(), "");
    EXPECT_EQ(w.world->time().timeScale(), 1);
    EXPECT_EQ(w.prefs->getInt("Hauler"), 1);
    EXPECT_TRUE(w.active("play"));
    EXPECT_TRUE(w.active("upgradeToggle"));
    EXPECT_FALSE(w.active("buy"));
    EXPECT_FALSE(w.active("outOfCash"));
    // Starting from truck 0, each step to the right lands on truck i, so the loop sees the three
    // locked trucks at 3000, 6000 and 9000. A locked truck swaps the play and upgrade controls for
    // the buy button and the price.
    for (int i = 1; i <= 3; ++i) {
        w.garage()->moveRight();
        EXPECT_TRUE(w.active("holder/car" + std::to_string(i)));
        EXPECT_FALSE(w.active("holder/car0"));
        EXPECT_TRUE(w.active("buy")) << i;
        EXPECT_FALSE(w.active("play")) << i;
        EXPECT_FALSE(w.active("upgradeToggle")) << i;
        EXPECT_TRUE(w.active("priceHolder")) << i;
        EXPECT_EQ(w.label("price"), std::to_string(i * 3000));
    }
    // Three steps from index 0 end at index 3, the last name in the list.
    EXPECT_EQ(w.label("name"), "Titan");
}

TEST(TruckSelection, PagingWrapsAroundBothWays) {
    Garage w;
    ASSERT_EQ(w.open(), "");
    // Index 0 is the first truck, so a step left goes to 3 and not to -1; the step right then has
    // to go from 3 back to 0 and not to 4.
    w.garage()->moveLeft();
    EXPECT_EQ(w.garage()->index, 3);
    w.garage()->moveRight();
    EXPECT_EQ(w.garage()->index, 0);
}

TEST(TruckSelection, TooLittleCashOpensTheOutOfCashPanelAndStoresNothing) {
    Garage w;
    // One short of Tipper's 3000, the nearest amount that must still be refused.
    w.prefs->setInt("PLAYER_CASH", 2999);
    ASSERT_EQ(w.open(), "");
    w.garage()->moveRight();
    w.garage()->buyVehicle();
    EXPECT_TRUE(w.active("outOfCash"));
    // The panel takes the place of the trucks: the whole holder goes off while it is open, and
    // backToSelection() swaps the two again.
    EXPECT_FALSE(w.active("holder"));
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 2999);
    // Asking for the key, and not for its value, tells a truck that was never stored apart from
    // one stored as 0.
    EXPECT_FALSE(w.prefs->hasKey("Tipper"));
    w.garage()->backToSelection();
    EXPECT_TRUE(w.active("holder"));
    EXPECT_FALSE(w.active("outOfCash"));
}

TEST(TruckSelection, ExactCashBuysTheTruckAndShowsItOwned) {
    Garage w;
    w.prefs->setInt("PLAYER_CASH", 3000);
    ASSERT_EQ(w.open(), "");
    w.garage()->moveRight();
    w.garage()->buyVehicle();
    // The fallback of -1 matters here: a missing cash entry would otherwise read as 0 and look
    // like a correct payment.
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH", -1), 0);
    EXPECT_EQ(w.prefs->getInt("Tipper"), 1);
    EXPECT_TRUE(w.active("play"));
    EXPECT_FALSE(w.active("buy"));
    EXPECT_EQ(w.label("cash"), "0");
}

TEST(TruckSelection, PlayHandsTheTruckOnShowToTheLevel) {
    Garage w;
    // Ownership is stored as 1 under the truck's name, so this makes the third truck playable
    // without buying it. Two steps right from index 0 reach it, which is why 2 is the index handed
    // on.
    w.prefs->setInt("Roadking", 1);
    ASSERT_EQ(w.open(), "");
    w.garage()->moveRight();
    w.garage()->moveRight();
    w.garage()->playGame();
    // SELECTED_TRUCK is static and so outlives the world of this test; a later test that depends
    // on it has to set it itself.
    EXPECT_EQ(game::TruckSwitchManager::SELECTED_TRUCK, 2);
    EXPECT_TRUE(w.active("loading"));
}

TEST(Workshop, FirstRunWritesDefaultsOnceAndLabelsTheFirstPrice) {
    Garage w;
    ASSERT_EQ(w.open(), "");
    // Each stat of each truck starts at 0.4, except the nitro of truck 3, which starts at 0.5.
    for (int t = 0; t < 4; ++t) {
        const std::string n = std::to_string(t);
        EXPECT_FLOAT_EQ(w.prefs->getFloat("handling" + n), 0.4f);
        EXPECT_FLOAT_EQ(w.prefs->getFloat("accerlaration" + n), 0.4f);
        EXPECT_FLOAT_EQ(w.prefs->getFloat("power" + n), 0.4f);
        EXPECT_FLOAT_EQ(w.prefs->getFloat("nitro" + n), t == 3 ? 0.5f : 0.4f);
    }
    EXPECT_EQ(w.prefs->getInt("firstTime"), 1);
    // No handling upgrade has been bought, so the label shows entry 0 of the price list and the
    // level is 0.
    EXPECT_EQ(w.label("hPrice"), "1000");
    EXPECT_EQ(w.label("hLevel"), "0");
    // The selected values are static members through which the level gets its tuning. Truck 0 is
    // on show and owned, so its stored 0.4 is published, and the garage's power bar shows that
    // truck's value too.
    EXPECT_FLOAT_EQ(game::UP_GRADE::SelectedHandling, 0.4f);
    EXPECT_FLOAT_EQ(w.get<engine::Slider>("statP")->value(), 0.4f);

    // With firstTime already 1 the defaults must stay out of the way: a second write would put
    // power0 back from 0.7 to 0.4 and lose the player's upgrades.
    Garage again;
    again.prefs->setInt("firstTime", 1);
    again.prefs->setFloat("power0", 0.7f);
    ASSERT_EQ(again.open(), "");
    EXPECT_FLOAT_EQ(again.prefs->getFloat("power0"), 0.7f);
    EXPECT_FLOAT_EQ(game::UP_GRADE::SelectedPower, 0.7f);
}

TEST(Workshop, PurchaseWithExactCashStoresTheStepTheCountAndTheNextPrice) {
    Garage w;
    // Exactly the first entry of the price list, so the purchase must succeed and leave 0.
    w.prefs->setInt("PLAYER_CASH", 1000);
    ASSERT_EQ(w.open(), "");
    w.workshop()->upGradeHandling();
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH", -1), 0);
    // One purchase adds 0.1 to the stored stat, from 0.4 to 0.5.
    EXPECT_FLOAT_EQ(w.prefs->getFloat("handling0"), 0.4f + 0.1f);
    // The count has a key of its own: the stat's key with a further 0 behind it, so "handling0"
    // holds the value and "handling00" the number of purchases. The count is also the index of the
    // next price, which is why 1 goes with the label 2000.
    EXPECT_EQ(w.prefs->getInt("handling00"), 1);
    EXPECT_EQ(w.label("hPrice"), "2000");
    EXPECT_EQ(w.label("hLevel"), "1");
    EXPECT_EQ(w.label("hUp"), "1");
    EXPECT_EQ(w.label("cash"), "0");
    EXPECT_FLOAT_EQ(game::UP_GRADE::SelectedHandling, 0.5f);
    EXPECT_FLOAT_EQ(w.get<engine::Slider>("statH")->value(), 0.5f);
    EXPECT_EQ(w.workshop()->Ha, 0); // the cache holds the count read before buying
}

TEST(Workshop, TooLittleCashOpensTheOutOfCashPanelAndChangesNothing) {
    Garage w;
    // The first nitro entry costs 1000, so 999 is one short. Cash, value and count all have to
    // stay as they were, and the count key must not even be created.
    w.prefs->setInt("PLAYER_CASH", 999);
    ASSERT_EQ(w.open(), "");
    w.garage()->backToSelection(); // the panel starts hidden by the garage anyway
    w.workshop()->upGradeNitro();
    EXPECT_TRUE(w.active("outOfCash"));
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 999);
    EXPECT_FLOAT_EQ(w.prefs->getFloat("nitro0"), 0.4f);
    EXPECT_FALSE(w.prefs->hasKey("nitro00"));
}

TEST(Workshop, TheLastEntryOfAPriceListIsTheLimitAndIsNeverCharged) {
    Garage w;
    w.prefs->setInt("PLAYER_CASH", 100000);
    // Owning Tipper makes the step right land on an unlocked truck, whose purchases go under the
    // keys with a 1, such as "handling10".
    w.prefs->setInt("Tipper", 1);
    ASSERT_EQ(w.open(), "");
    w.garage()->moveRight();
    w.workshop()->upGradeHandling(); // the one purchase truck 1's handling list allows
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 99000);
    EXPECT_FALSE(w.active("maxLimit"));
    // The count is now 1, the index of the last entry in [1000, 1000]. That entry marks the end of
    // the list, so the press opens maxLimit and the cash stays at 99000, although the label still
    // shows its 1000.
    w.workshop()->upGradeHandling();
    EXPECT_TRUE(w.active("maxLimit"));
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 99000);
    EXPECT_EQ(w.prefs->getInt("handling10"), 1);
    EXPECT_EQ(w.label("hPrice"), "1000");

    // Five purchases along a six-entry list, then the limit.
    for (int i = 0; i < 5; ++i)
        w.workshop()->upGradePower();
    // The five purchases cost 1000 + 2000 + 3000 + 4000 + 5000 = 15000, and the count ends at 5,
    // the index of the closing 6000.
    EXPECT_EQ(w.prefs->getInt("power10"), 5);
    // Five steps of 0.1 on top of 0.4 pile up float rounding, hence a tolerance in place of the
    // stricter float comparison.
    EXPECT_NEAR(w.prefs->getFloat("power1"), 0.9f, 1e-5);
    EXPECT_EQ(w.label("pPrice"), "6000");
    // The cash is read here, so the check after the sixth press asks only whether that press
    // charged anything.
    const int cash = w.prefs->getInt("PLAYER_CASH");
    w.workshop()->upGradePower();
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), cash);
}

TEST(Workshop, ALockedTruckLoadsItsBarsButLeavesTheSelectionOnTheLastOwnedOne) {
    Garage w;
    // Marking the first run as done keeps the defaults from replacing the two values stored below.
    w.prefs->setInt("firstTime", 1);
    w.prefs->setFloat("handling0", 0.6f);
    w.prefs->setFloat("handling1", 0.9f);
    ASSERT_EQ(w.open(), "");
    EXPECT_FLOAT_EQ(game::UP_GRADE::SelectedHandling, 0.6f);
    // Tipper is not owned. Its bar shows the stored 0.9 so the player can look at it, but the
    // published value stays at Hauler's 0.6, so a level cannot start with the tuning of a truck
    // that is not owned.
    w.garage()->moveRight();
    EXPECT_FLOAT_EQ(w.get<engine::Slider>("statH")->value(), 0.9f);
    EXPECT_FLOAT_EQ(game::UP_GRADE::SelectedHandling, 0.6f);
}

TEST(TruckSelection, AGarageWithoutTrucksOrWorkshopDoesNothingHarmful) {
    FrontWorld w;
    w.prefs->setInt("PLAYER_CASH", 500);
    // Both components are loaded with no fields at all, so there are no trucks, labels, bars,
    // panels or price lists. Loading must still succeed, since each reference is optional.
    ASSERT_EQ(
        w.load(R"({"objects": [{"name": "Garage", "components": [{"type": "vehicleLockManager"}]},
                                     {"name": "Workshop", "components": [{"type": "UP_GRADE"}]}]})"),
        "");
    w.frames(11);
    auto* garage = w.get<game::vehicleLockManager>("Garage");
    // With an empty truck list there is no index to wrap to, so paging has to leave early in both
    // directions.
    garage->moveRight();
    garage->moveLeft();
    // Without a price list there is nothing to pay for: the 500 stays and no count is written.
    w.get<game::UP_GRADE>("Workshop")->upGradePower();
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 500);
    EXPECT_FALSE(w.prefs->hasKey("power00"));
}

TEST(Workshop, APressBeforeTheFirstFrameBuildsOnTheStoredValueNotTheSliderDefault) {
    struct Case {
        const char* what;
        bool firstRunDone;
        float stored;
        float expected;
    };
    const Case cases[] = {
        {"a store with bought upgrades", true, 0.7f, 0.8f},
        // start() has not yet written the first-run values: the press writes them first.
        {"a fresh store", false, 0, 0.5f},
    };
    for (const Case& c : cases) {
        Garage w;
        w.prefs->setInt("PLAYER_CASH", 5000);
        if (c.firstRunDone) {
            w.prefs->setInt("firstTime", 1);
            w.prefs->setFloat("accerlaration0", c.stored);
            // The count key for this stat is "accer00", shorter than the value key
            // "accerlaration0"; the other stats simply add a 0 to the value key.
            w.prefs->setInt("accer00", 3);
        }
        ASSERT_EQ(w.load(garageScene()), ""); // built and awake, no frame yet
        w.workshop()->upGradeAccerlaration();
        // With three purchases stored, the press pays entry 3 of the list, 4000, and makes the
        // count 4, leaving 1000 of the 5000. A fresh store pays entry 0, 1000, for its first.
        const int count = c.firstRunDone ? 4 : 1;
        const int price = c.firstRunDone ? 4000 : 1000;
        EXPECT_FLOAT_EQ(w.prefs->getFloat("accerlaration0"), c.expected) << c.what;
        EXPECT_EQ(w.prefs->getInt("accer00"), count) << c.what;
        EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 5000 - price) << c.what;
        // The frames run only now, so the first-frame work comes after the purchase. It must not
        // write the default 0.4 over the value just bought.
        w.frames(2);
        EXPECT_FLOAT_EQ(w.prefs->getFloat("accerlaration0"), c.expected)
            << c.what << ": the first frame keeps the bought value";
        // The store marked as already started never had a handling value, so it reads 0 and gets
        // no default; the fresh one was given 0.4 by the press.
        EXPECT_FLOAT_EQ(w.prefs->getFloat("handling0"), c.firstRunDone ? 0.0f : 0.4f) << c.what;
    }
}

TEST(Workshop, AStoredCountOutsideItsRangeNeverGivesAFreeUpgrade) {
    struct Case {
        int storedCount;
        bool buys;
        int countAfter;
        int cashAfter;
    };
    const Case cases[] = {
        {-1, true, 1, 9000},              // read as no purchase yet: pays entry 0
        {-2147483647 - 1, true, 1, 9000}, // the lowest int, no overflow
        {5, false, 5, 10000},             // at the limit of a 6-entry list
        {99, false, 99, 10000},           // past it
    };
    for (const Case& c : cases) {
        Garage w;
        w.prefs->setInt("PLAYER_CASH", 10000);
        // Only the count is set, so the first run still writes power0 as 0.4 while leaving this
        // count alone. A bad count must neither index outside the price list nor skip the payment.
        w.prefs->setInt("power00", c.storedCount);
        ASSERT_EQ(w.open(), "");
        w.workshop()->upGradePower();
        EXPECT_EQ(w.prefs->getInt("power00"), c.countAfter) << c.storedCount;
        EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), c.cashAfter) << c.storedCount;
        // A purchase moves the value one step, from 0.4 to 0.5. At or past the limit it stays at
        // 0.4 and the maxLimit panel opens instead.
        EXPECT_FLOAT_EQ(w.prefs->getFloat("power0"), c.buys ? 0.5f : 0.4f) << c.storedCount;
        EXPECT_EQ(w.active("maxLimit"), !c.buys) << c.storedCount;
    }
}

TEST(Workshop, TwoPressesInOneFrameBuyTwoUpgradesAndPayForBoth) {
    Garage w;
    // The presses cost 1000 and then 2000, leaving 500. If the second press used the count from
    // before the first, it would pay 1000 again and leave 1500, so the count has to be read afresh
    // on each press.
    w.prefs->setInt("PLAYER_CASH", 3500);
    ASSERT_EQ(w.open(), "");
    w.workshop()->upGradeNitro();
    w.workshop()->upGradeNitro();
    w.workshop()->upGradeNitro(); // 3000 is not enough for the third one
    EXPECT_EQ(w.prefs->getInt("nitro00"), 2);
    EXPECT_FLOAT_EQ(w.prefs->getFloat("nitro0"), 0.6f);
    EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), 500);
    EXPECT_TRUE(w.active("outOfCash"));
}

TEST(TruckSelection, APurchaseBeforeTheFirstFrameOrTwiceInOneFramePaysExactlyOnce) {
    struct Case {
        const char* what;
        bool firstFrameRun;
        int presses;
        int cash;
        int cashAfter;
        bool owned;
    };
    const Case cases[] = {
        // The truck's price is only put on show at the first frame: the press must not buy
        // it for nothing before that.
        {"before the first frame", false, 1, 3000, 0, true},
        {"before the first frame, too little cash", false, 1, 2999, 2999, false},
        {"twice in one frame", true, 2, 6000, 3000, true},
    };
    for (const Case& c : cases) {
        Garage w;
        w.prefs->setInt("PLAYER_CASH", c.cash);
        ASSERT_EQ(w.load(garageScene()), "");
        // The index is set directly, without paging, so in the cases without a frame nothing has
        // yet displayed Tipper's price and buyVehicle() has to find it itself.
        w.garage()->index = 1; // Tipper, 3000
        if (c.firstFrameRun) w.frames(1);
        // With 6000 in hand the second press could afford the truck again. It must see that the
        // truck is already owned, so 3000 is left and not 0.
        for (int i = 0; i < c.presses; ++i)
            w.garage()->buyVehicle();
        EXPECT_EQ(w.prefs->getInt("PLAYER_CASH"), c.cashAfter) << c.what;
        EXPECT_EQ(w.prefs->getInt("Tipper"), c.owned ? 1 : 0) << c.what;
    }
}
