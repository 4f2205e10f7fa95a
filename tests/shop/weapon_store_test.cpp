// The weapon store: the first run, browsing without wrap, buying with and without the
// coins, a yes pressed twice, equipping, and what a restart finds in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "common/saved_progress.h"
#include "platform/prefs/prefs.h"
#include "shop_fixture.h"

using shop_test::ShopWorld;
namespace keys = game::keys;

namespace {

// Adds readings of what the weapon store displays to the shared shop world. Scene objects are
// found by name plus weapon index, so weapon 1 is Model1, Info1 and Lock1.
struct WeaponShop : ShopWorld {
    bool shown(int i) {
        return active("Model" + std::to_string(i)) && active("Info" + std::to_string(i));
    }
    // Gives the index of the one active model, or -1 when none or several are active. With models
    // 0 and 2 both active the count is 2 and the result -1, so a test expecting 2 also proves that
    // the other models are hidden.
    int onShow() {
        int which = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (active("Model" + std::to_string(i))) which = i, ++count;
        return count == 1 ? which : -1;
    }
    std::string price() { return text("Price"); }
    // True only when Buy is active and Equip is not. A false result is weaker: it does not by
    // itself prove that Equip is on show.
    bool buyShown() { return active("Buy") && !active("Equip"); }
};

} // namespace

TEST(WeaponStore, FirstRunOwnsTheFirstWeaponAndShowsItSelected) {
    WeaponShop w;
    ASSERT_EQ(w.open(), "");
    // RepeatOnce marks the first run as done. Tests that need a later run set it to 1 themselves,
    // together with the weapons already owned.
    EXPECT_EQ(w.storedInt(keys::RepeatOnce), 1);
    EXPECT_EQ(w.storedInt(keys::weaponKey(0)), 1);
    EXPECT_EQ(w.onShow(), 0);
    EXPECT_EQ(w.price(), "Selected");
    EXPECT_FALSE(w.buyShown());
    EXPECT_FALSE(w.active("Lock0"));
    EXPECT_TRUE(w.weapons()->AllWeapons[0].Selected);
    w.weapons()->NextWeaponBtnClick();
    EXPECT_EQ(w.onShow(), 1);
    EXPECT_TRUE(w.shown(1));
    EXPECT_EQ(w.price(), "500");
    EXPECT_TRUE(w.buyShown());
    EXPECT_TRUE(w.active("Lock1"));
    // WeponIndex follows browsing and is saved even for a locked weapon; SlectedWeaponIndex holds
    // the equipped one.
    EXPECT_EQ(w.storedInt(keys::WeponIndex), 1);
}

TEST(WeaponStore, BrowsingStopsAtBothEnds) {
    WeaponShop w;
    ASSERT_EQ(w.open(), "");
    w.weapons()->PreviousWeaponBtnClick();
    EXPECT_EQ(w.onShow(), 0);
    EXPECT_EQ(w.weapons()->currentWeaponindex, 0);
    // Three weapons need only two steps from 0 to 2. The two extra presses would wrap round to 1
    // if the index were not held at the end.
    for (int i = 0; i < 4; ++i)
        w.weapons()->NextWeaponBtnClick();
    EXPECT_EQ(w.onShow(), 2);
    EXPECT_EQ(w.weapons()->currentWeaponindex, 2);
    EXPECT_EQ(w.price(), "1000");
}

TEST(WeaponStore, OpensOnTheEquippedWeapon) {
    WeaponShop w;
    w.prefs->setInt(keys::SlectedWeaponIndex, 2);
    w.prefs->setInt(keys::RepeatOnce, 1);
    w.prefs->setInt(keys::weaponKey(0), 1);
    w.prefs->setInt(keys::weaponKey(2), 1);
    ASSERT_EQ(w.open(), "");
    EXPECT_EQ(w.onShow(), 2);
    EXPECT_EQ(w.price(), "Selected");
    // Two steps back pass the locked weapon 1 and stop at weapon 0. The price text has three
    // states: a number while locked, "$" once owned, "Selected" when equipped.
    w.weapons()->PreviousWeaponBtnClick();
    w.weapons()->PreviousWeaponBtnClick();
    EXPECT_EQ(w.price(), "$") << "owned, not equipped";
}

TEST(WeaponStore, PurchaseByBalance) {
    struct Case {
        float balance;
        bool confirms;
    };
    // The price is 500: 600 leaves 100, 500 leaves exactly 0, and 499.5 is refused for half a
    // coin.
    const Case cases[] = {{600, true}, {500, true}, {499.5f, false}, {0, false}};
    for (const Case& c : cases) {
        WeaponShop w;
        w.prefs->setFloat(keys::TotalScore, c.balance);
        ASSERT_EQ(w.open(), "");
        w.weapons()->NextWeaponBtnClick(); // 500 coins
        w.weapons()->PurchaseBtnClick();
        EXPECT_EQ(w.active("Confirm"), c.confirms) << c.balance;
        EXPECT_EQ(w.active("ShortPanel"), !c.confirms) << c.balance;
        if (!c.confirms) {
            EXPECT_EQ(w.storedInt(keys::Coins), 1);
            EXPECT_EQ(w.insufficient()->chosenIcon(), game::UnsufficienctAmountPanel::kCoinsIcon);
            // Even a yes pressed anyway (a stale confirmation) hands nothing out.
            w.weapons()->PurchaseYes();
            // Checking for the key, not for a value of 0, shows that the refused purchase wrote
            // nothing.
            EXPECT_FALSE(w.prefs->hasKey(keys::weaponKey(1))) << c.balance;
            EXPECT_FALSE(w.prefs->hasKey(keys::UnlockedWeaponIndex)) << c.balance;
            EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.balance);
            EXPECT_TRUE(w.buyShown());
            continue;
        }
        w.weapons()->PurchaseYes();
        EXPECT_FALSE(w.active("Confirm"));
        EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.balance - 500) << c.balance;
        EXPECT_EQ(w.storedInt(keys::weaponKey(1)), 1);
        EXPECT_EQ(w.storedInt(keys::UnlockedWeaponIndex), 1);
        // Buying does not equip: the text turns to "$", not "Selected", until the equip button is
        // pressed.
        EXPECT_EQ(w.price(), "$");
        EXPECT_FALSE(w.buyShown());
        EXPECT_FALSE(w.active("Lock1"));
    }
}

TEST(WeaponStore, AWeaponIsPaidOnceHoweverOftenYesIsPressed) {
    WeaponShop w;
    w.prefs->setFloat(keys::TotalScore, 2000);
    ASSERT_EQ(w.open(), "");
    w.weapons()->NextWeaponBtnClick();
    w.weapons()->PurchaseBtnClick();
    // If every yes were charged, four presses would drain 2000 to 0. Only the first may count,
    // leaving 2000 - 500 = 1500 and an unlocked count of 1.
    for (int i = 0; i < 5; ++i)
        w.weapons()->PurchaseYes();
    w.weapons()->PurchaseBtnClick(); // the buy button of an owned weapon does nothing
    EXPECT_FALSE(w.active("Confirm"));
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 1500);
    EXPECT_EQ(w.storedInt(keys::UnlockedWeaponIndex), 1);
}

TEST(WeaponStore, CancelLeavesEverythingAsItWas) {
    WeaponShop w;
    w.prefs->setFloat(keys::TotalScore, 2000);
    ASSERT_EQ(w.open(), "");
    w.weapons()->NextWeaponBtnClick();
    w.weapons()->PurchaseBtnClick();
    // Opening the confirmation takes no coins and grants nothing, so cancelling has nothing to
    // undo and the weapon stays for sale.
    w.weapons()->PurchaseCancel();
    EXPECT_FALSE(w.active("Confirm"));
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 2000);
    EXPECT_FALSE(w.prefs->hasKey(keys::weaponKey(1)));
    EXPECT_TRUE(w.buyShown());
}

TEST(WeaponStore, BuyingEveryWeaponCapsTheCount) {
    WeaponShop w;
    w.prefs->setFloat(keys::TotalScore, 1750);
    ASSERT_EQ(w.open(), "");
    // The two purchases cost 500 and 1000, so 1750 ends at 250 while the unlocked count climbs to
    // 1 and then 2, its cap with three weapons.
    for (int i = 1; i <= 2; ++i) {
        w.weapons()->NextWeaponBtnClick();
        w.weapons()->PurchaseBtnClick();
        w.weapons()->PurchaseYes();
    }
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 250);
    EXPECT_EQ(w.storedInt(keys::UnlockedWeaponIndex), 2);
    // A count already at the cap (written by an earlier version, say) stays there.
    WeaponShop again;
    again.prefs->setFloat(keys::TotalScore, 1000);
    // The count starts at its cap although weapon 2 is still locked. Buying it must charge the
    // 1000 and grant the weapon but leave the count at 2, not 3. Weapon 1 is skipped, so weapons
    // need not be bought in order.
    again.prefs->setInt(keys::UnlockedWeaponIndex, 2);
    ASSERT_EQ(again.open(), "");
    again.weapons()->NextWeaponBtnClick();
    again.weapons()->NextWeaponBtnClick();
    again.weapons()->PurchaseBtnClick();
    again.weapons()->PurchaseYes();
    EXPECT_EQ(again.storedInt(keys::UnlockedWeaponIndex), 2);
    EXPECT_EQ(again.storedInt(keys::weaponKey(2)), 1);
    EXPECT_FLOAT_EQ(again.storedFloat(keys::TotalScore), 0);
}

TEST(WeaponStore, EquipSavesThePositionAndMovesOn) {
    WeaponShop w;
    w.prefs->setInt(keys::RepeatOnce, 1);
    w.prefs->setInt(keys::weaponKey(0), 1);
    // Weapons 0 and 2 are owned and weapon 1 is left locked between them, so one pass through the
    // store meets both a refused and an accepted equip.
    w.prefs->setInt(keys::weaponKey(2), 1);
    ASSERT_EQ(w.open(), "");
    w.weapons()->NextWeaponBtnClick();
    w.weapons()->EquipButtonClick(); // weapon 1 is locked: nothing
    EXPECT_FALSE(w.prefs->hasKey(keys::SlectedWeaponIndex));
    EXPECT_TRUE(w.active("Weapons"));
    w.weapons()->NextWeaponBtnClick();
    w.weapons()->EquipButtonClick();
    EXPECT_EQ(w.storedInt(keys::SlectedWeaponIndex), 2);
    EXPECT_FALSE(w.active("Weapons"));
    EXPECT_TRUE(w.active("Next"));
    EXPECT_FALSE(w.active("Model2")) << "the models leave with the store";
    // Equipping has to move the in-memory mark as well as the stored index: weapon 2 gains it and
    // weapon 0 loses it.
    EXPECT_TRUE(w.weapons()->AllWeapons[2].Selected);
    EXPECT_FALSE(w.weapons()->AllWeapons[0].Selected);
}

TEST(WeaponStore, BackReturnsToThePreviousPanel) {
    WeaponShop w;
    ASSERT_EQ(w.open(), "");
    w.weapons()->BackBtnClick();
    EXPECT_FALSE(w.active("Weapons"));
    EXPECT_TRUE(w.active("Previous"));
}

TEST(WeaponStore, ShownAgainItFollowsWhatOtherScreensStored) {
    WeaponShop w;
    ASSERT_EQ(w.open(), "");
    w.weapons()->BackBtnClick();
    // The difficulty track granted and selected weapon 2 meanwhile.
    w.prefs->setInt(keys::weaponKey(2), 1);
    w.prefs->setInt(keys::SlectedWeaponIndex, 2);
    // The keys were changed directly in the store while the panel was hidden, so its weapon list
    // still held the old state. Activating the panel and running one frame must make it read them
    // again, or it would stay on weapon 0 with weapon 2 locked.
    w.at("Weapons")->setActive(true);
    w.frames(1);
    EXPECT_EQ(w.onShow(), 2);
    EXPECT_EQ(w.price(), "Selected");
    EXPECT_FALSE(w.weapons()->AllWeapons[2].Locked);
}

TEST(WeaponStore, OwnedAndEquippedWeaponsSurviveARestart) {
    // The process id keeps test processes running side by side out of each other's directory. It
    // is also emptied before use, because a failed ASSERT leaves the test early and skips the
    // removal at the end.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hr_weapons_" + std::to_string(::getpid()) + "_restart");
    std::filesystem::remove_all(dir);
    {
        WeaponShop w;
        auto file = engine::Prefs::open(dir.string(), nullptr);
        // The world gets a plain pointer while file keeps ownership. As file is declared after w
        // it is destroyed first, so the pointer is reset to null before the scope ends. The swap
        // also comes before open(), which reads the saved counters.
        w.world->setPrefs(file.get());
        file->setFloat(keys::TotalScore, 800);
        ASSERT_EQ(w.open(), "");
        w.weapons()->NextWeaponBtnClick();
        w.weapons()->PurchaseBtnClick();
        w.weapons()->PurchaseYes();
        w.weapons()->EquipButtonClick();
        w.world->setPrefs(nullptr);
    }
    {
        // A new world and a newly opened store: only the directory carries over from the first
        // block. The balance of 300 is 800 less the 500 paid for weapon 1.
        WeaponShop w;
        auto file = engine::Prefs::open(dir.string(), nullptr);
        w.world->setPrefs(file.get());
        ASSERT_EQ(w.open(), "");
        EXPECT_FLOAT_EQ(w.coins()->totalScore, 300);
        EXPECT_EQ(w.onShow(), 1);
        EXPECT_EQ(w.price(), "Selected");
        EXPECT_FALSE(w.weapons()->AllWeapons[1].Locked);
        w.weapons()->PreviousWeaponBtnClick();
        EXPECT_EQ(w.price(), "$") << "the first weapon stays owned";
        w.world->setPrefs(nullptr);
    }
    std::filesystem::remove_all(dir);
}
