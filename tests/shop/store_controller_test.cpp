// The shop's counters: coins earned and spent, consumables bought and used, the best
// score, and what a later run reads back.
#include <gtest/gtest.h>

#include "common/saved_progress.h"
#include "shop_fixture.h"

using shop_test::ShopWorld;
namespace keys = game::keys;

TEST(StoreController, StartReadsEveryCounterFromTheStore) {
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 1250.5f);
    w.prefs->setFloat(keys::HighScore, 300);
    w.prefs->setInt(keys::HealthBoxes, 4);
    w.prefs->setInt(keys::TotalGernades, 7);
    ASSERT_EQ(w.open(), "");
    EXPECT_EQ(game::StoreController::Instance.get(), w.coins());
    EXPECT_FLOAT_EQ(w.coins()->totalScore, 1250.5f);
    EXPECT_FLOAT_EQ(w.coins()->highscore, 300);
    EXPECT_EQ(w.coins()->TotalHealthPackets, 4);
    EXPECT_EQ(w.coins()->TotalGernades, 7);
    EXPECT_FLOAT_EQ(w.coins()->score, 0);
}

TEST(StoreController, ConsumeCoinsNeverGoesBelowZero) {
    struct Case {
        float balance, amount, after;
    };
    const Case cases[] = {
        {250, 100, 150},     // enough
        {100, 100, 0},       // exactly enough
        {99.5f, 100, 99.5f}, // short: nothing changes
        {0, 1, 0},           // empty
        {0, 0, 0},           // nothing to pay
    };
    for (const Case& c : cases) {
        ShopWorld w;
        w.prefs->setFloat(keys::TotalScore, c.balance);
        ASSERT_EQ(w.open(), "");
        w.coins()->ConsumeCoins(c.amount);
        EXPECT_FLOAT_EQ(w.coins()->totalScore, c.after) << c.balance << " - " << c.amount;
        EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.after) << c.balance << " - " << c.amount;
    }
}

TEST(StoreController, EarnedCoinsAreSavedAndRaiseTheBestScore) {
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 40);
    w.prefs->setFloat(keys::HighScore, 150);
    ASSERT_EQ(w.open(), "");
    w.coins()->PurchasCoins(100);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 140);
    EXPECT_FLOAT_EQ(w.storedFloat(keys::HighScore), 150) << "100 earned is not above the best";
    w.coins()->PurchasCoins(100);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.coins()->score, 200);
    EXPECT_FLOAT_EQ(w.storedFloat(keys::HighScore), 200);
}

TEST(StoreController, ConsumablesAreGrantedWhetherOrNotTheBalancePays) {
    // The first start of level 1 hands out 2 grenades and a health box this way: paid
    // when the balance allows, free otherwise.
    struct Case {
        float balance;
        float afterGrenades, afterBox;
    };
    const Case cases[] = {{350, 150, 50}, {300, 100, 0}, {50, 50, 50}};
    for (const Case& c : cases) {
        ShopWorld w;
        w.prefs->setFloat(keys::TotalScore, c.balance);
        w.prefs->setInt(keys::TotalGernades, 1);
        ASSERT_EQ(w.open(), "");
        w.coins()->PurchaseGernades(2);
        EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.afterGrenades) << c.balance;
        w.coins()->PurchaseHealthBoxes(1);
        EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.afterBox) << c.balance;
        EXPECT_EQ(w.storedInt(keys::TotalGernades), 3) << c.balance;
        EXPECT_EQ(w.storedInt(keys::HealthBoxes), 1) << c.balance;
    }
}

TEST(StoreController, UsingConsumablesStopsAtZero) {
    struct Case {
        int owned, used, after;
    };
    const Case cases[] = {{3, 2, 1}, {2, 2, 0}, {1, 2, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        ShopWorld w;
        w.prefs->setInt(keys::HealthBoxes, c.owned);
        w.prefs->setInt(keys::TotalGernades, c.owned);
        ASSERT_EQ(w.open(), "");
        w.coins()->ConsumeHealthBoxes(c.used);
        w.coins()->ConsumeGernades(c.used);
        EXPECT_EQ(w.storedInt(keys::HealthBoxes), c.after) << c.owned << " - " << c.used;
        EXPECT_EQ(w.storedInt(keys::TotalGernades), c.after) << c.owned << " - " << c.used;
        EXPECT_EQ(w.coins()->TotalGernades, c.after);
    }
    // Grenades are written back even when none could be used.
    ShopWorld w;
    ASSERT_EQ(w.open(), "");
    w.coins()->ConsumeGernades(1);
    EXPECT_TRUE(w.prefs->hasKey(keys::TotalGernades));
    EXPECT_FALSE(w.prefs->hasKey(keys::HealthBoxes));
}

TEST(StoreController, NegativeAmountsChangeNothing) {
    // Earning and spending each go one way only: a negative amount wired to a button must
    // not take the balance below zero nor mint coins or items.
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 50);
    w.prefs->setInt(keys::HealthBoxes, 1);
    w.prefs->setInt(keys::TotalGernades, 1);
    ASSERT_EQ(w.open(), "");
    w.coins()->PurchasCoins(-100);
    w.coins()->ConsumeCoins(-100);
    w.coins()->PurchaseGernades(-3);
    w.coins()->PurchaseHealthBoxes(-3);
    w.coins()->ConsumeGernades(-3);
    w.coins()->ConsumeHealthBoxes(-3);
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 50);
    EXPECT_EQ(w.storedInt(keys::HealthBoxes), 1);
    EXPECT_EQ(w.storedInt(keys::TotalGernades), 1);
}

TEST(StoreController, SkipResumesAnyTimeScale) {
    ShopWorld w;
    ASSERT_EQ(w.open(), "");
    w.world->time().setTimeScale(0);
    w.coins()->SkipBtnClick();
    EXPECT_EQ(w.timeScale(), 1);
    w.world->time().setTimeScale(0.5f);
    w.coins()->SkipBtnClick();
    EXPECT_EQ(w.timeScale(), 1);
}

TEST(StoreController, WatchVideoButtonsPayNothing) {
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 10);
    ASSERT_EQ(w.open(), "");
    // No ad ready: the no-network panel opens and the game pauses.
    w.coins()->WatchVideo_Coins();
    EXPECT_TRUE(w.active("NoNetwork"));
    EXPECT_EQ(w.timeScale(), 0);
    EXPECT_EQ(w.storedInt(keys::Coins), 0);
    // With an ad ready each button only raises its flag.
    w.coins()->IsAdReady = true;
    w.coins()->WatchVideo_Health();
    w.coins()->WatchVideo_Gernade();
    w.coins()->WatchVideo_Coins();
    EXPECT_EQ(w.storedInt(keys::Health), 1);
    EXPECT_EQ(w.storedInt(keys::Gernades), 1);
    EXPECT_EQ(w.storedInt(keys::Coins), 1);
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 10);
}
