// The consumables panel and the insufficient-funds panel: the affordability test, what a
// refused purchase leaves behind, the picture the panel shows and the polled texts.
#include <gtest/gtest.h>

#include "common/saved_progress.h"
#include "frontend/connectionavailabilty_modified.h"
#include "platform/media/texture.h"
#include "platform/ui/image.h"
#include "shop_fixture.h"

using shop_test::ShopWorld;
namespace keys = game::keys;

// Each grenade costs 100 coins. With 250 coins, two cost 200 and leave 50, while three would need
// 300 and are refused. The {200, 2} row spends the balance to exactly 0, so the affordability test
// has to accept equality.
TEST(StorePanel, GrenadesAreBoughtOnlyWhenTheBalancePays) {
    struct Case {
        float balance;
        int amount;
        bool bought;
    };
    const Case cases[] = {{250, 2, true}, {200, 2, true}, {250, 3, false}, {0, 1, false}};
    for (const Case& c : cases) {
        ShopWorld w;
        w.prefs->setFloat(keys::TotalScore, c.balance);
        w.prefs->setInt(keys::TotalGernades, 1);
        ASSERT_EQ(w.open(), "");
        w.panel()->PurchaseGernade(c.amount);
        const std::string what = std::to_string(c.amount) + " for " + std::to_string(c.balance);
        if (c.bought) {
            EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.balance - 100.0f * c.amount) << what;
            EXPECT_EQ(w.storedInt(keys::TotalGernades), 1 + c.amount) << what;
            EXPECT_FALSE(w.active("ShortPanel")) << what;
            // No frame runs between the purchase and this check, so the purchase has to refresh
            // the label itself instead of leaving it to the tenth-frame poll.
            EXPECT_EQ(w.text("Texts/Grenades"), std::to_string(1 + c.amount)) << what;
        } else {
            EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), c.balance) << what;
            EXPECT_EQ(w.storedInt(keys::TotalGernades), 1) << what;
            // keys::Gernades is the flag that records why the purchase was refused;
            // keys::TotalGernades, checked just above, is the number owned. The names are close,
            // but mixing them up would turn a refusal into a grenade count.
            EXPECT_EQ(w.storedInt(keys::Gernades), 1) << what;
            EXPECT_TRUE(w.active("ShortPanel")) << what;
            EXPECT_EQ(w.timeScale(), 0) << what;
            EXPECT_EQ(w.insufficient()->chosenIcon(), game::UnsufficienctAmountPanel::kGrenadeIcon);
        }
    }
}

// Half a coin short is still short. The hasKey check is stricter than comparing with 0: a refusal
// must not write the health box count at all.
TEST(StorePanel, HealthBoxShortOfCoinsChangesNothing) {
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 99.5f);
    ASSERT_EQ(w.open(), "");
    w.panel()->PurchaseMeidKit(1);
    EXPECT_FALSE(w.prefs->hasKey(keys::HealthBoxes));
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 99.5f);
    EXPECT_EQ(w.storedInt(keys::Health), 1);
    EXPECT_EQ(w.insufficient()->chosenIcon(), game::UnsufficienctAmountPanel::kHealthIcon);
}

TEST(StorePanel, ACheaperShownPriceNeverHandsOutAnUnpaidItem) {
    // The shop takes 100 coins per grenade whatever the panel shows; a panel priced at 50
    // must not let 60 coins through, or the grenade would come for free.
    ShopWorld w(shop_test::shopScene("250, 500, 1000", "50"));
    // 60 lies between the shown price of 50 and the 100 really charged, so only a check against
    // the real charge refuses it. StoreController::PurchaseGernades grants items even when the
    // balance cannot pay, so the refusal has to come from the panel.
    w.prefs->setFloat(keys::TotalScore, 60);
    ASSERT_EQ(w.open(), "");
    w.panel()->PurchaseGernade(1);
    EXPECT_FALSE(w.prefs->hasKey(keys::TotalGernades));
    EXPECT_FLOAT_EQ(w.storedFloat(keys::TotalScore), 60);
    EXPECT_TRUE(w.active("ShortPanel"));
}

TEST(StorePanel, TextsArePolledEveryTenthFrameAndHoldWhilePaused) {
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 1500);
    ASSERT_EQ(w.open(), "");
    // Ten frames always span one poll, wherever in its cycle the counter stands.
    w.frames(10);
    EXPECT_EQ(w.text("Texts/Balance"), "1500");
    w.coins()->PurchasCoins(12.5f);
    w.frames(10);
    EXPECT_EQ(w.text("Texts/Balance"), "1512.5");
    w.world->time().setTimeScale(0);
    // The coins are added to the balance even while paused; only the text waits. Twenty frames
    // would cover two polls, yet 1512.5 stays until time runs again and the next poll shows 1512.5
    // + 100 = 1612.5.
    w.coins()->PurchasCoins(100);
    w.frames(20);
    EXPECT_EQ(w.text("Texts/Balance"), "1512.5") << "paused: the texts stand still";
    w.world->time().setTimeScale(1);
    w.frames(10);
    EXPECT_EQ(w.text("Texts/Balance"), "1612.5");
}

TEST(StorePanel, CloseReturnsToThePanelItCameFrom) {
    ShopWorld w;
    ASSERT_EQ(w.open(), "");
    // Menu is hidden by hand first, so finding it active afterwards shows that closing the panel
    // brought it back.
    w.at("Menu")->setActive(false);
    w.panel()->CloseBtnClick();
    EXPECT_FALSE(w.active("Consumables"));
    EXPECT_TRUE(w.active("Menu"));
}

TEST(UnsufficienctAmountPanel, PictureFollowsTheFlagsHealthFirst) {
    struct Case {
        int health, grenades, coins, icon;
    };
    // Health wins over grenades, and coins is the fallback: {0, 0, 0} still gives picture 2, so
    // the coins flag never decides. A flag counts only when it is exactly 1, which is why health =
    // 2 also falls through to picture 2.
    const Case cases[] = {{1, 1, 0, 0}, {0, 1, 1, 1}, {0, 0, 1, 2}, {0, 0, 0, 2}, {2, 0, 0, 2}};
    for (const Case& c : cases) {
        ShopWorld w;
        w.prefs->setInt(keys::Health, c.health);
        w.prefs->setInt(keys::Gernades, c.grenades);
        w.prefs->setInt(keys::Coins, c.coins);
        ASSERT_EQ(w.open(), "");
        auto* panel = w.insufficient();
        for (int i = 0; i < 3; ++i)
            panel->itmeIcons.push_back(engine::Texture::solid(1, 1, {0, 0, 0, 1}));
        panel->ShowUnsuffienPanel();
        EXPECT_EQ(w.get<engine::Image>("Icon")->sprite, panel->itmeIcons[c.icon])
            << c.health << c.grenades << c.coins;
    }
}

TEST(UnsufficienctAmountPanel, ClosingResumesAndClearsAllFlags) {
    ShopWorld w;
    w.prefs->setFloat(keys::TotalScore, 0);
    ASSERT_EQ(w.open(), "");
    // Two refusals in a row leave both the health and the grenade flag raised. One close has to
    // clear them together: a leftover health flag is tested first and would put the wrong picture
    // on the next refusal.
    w.panel()->PurchaseMeidKit(1);
    w.panel()->PurchaseGernade(1);
    ASSERT_TRUE(w.active("ShortPanel"));
    w.insufficient()->closeUnsuffienPanel();
    EXPECT_FALSE(w.active("ShortPanel"));
    EXPECT_EQ(w.timeScale(), 1);
    for (const char* flag : {keys::Health, keys::Gernades, keys::Coins})
        EXPECT_EQ(w.storedInt(flag), 0) << flag;
}

TEST(UnsufficienctAmountPanel, NoNetworkCloseAlsoClosesIt) {
    ShopWorld w;
    ASSERT_EQ(w.open(), "");
    w.panel()->PurchaseGernade(1);
    w.insufficient()->WatchVidecoins(); // no ad ready: the no-network panel opens over it
    ASSERT_TRUE(w.active("NoNetwork"));
    // Two panels are open on a paused game here. This single close has to take down both, drop the
    // refusal flag and set the time scale back to 1.
    game::ConnectionavailabiltyModified::share->CloseNonetworkPanel();
    EXPECT_FALSE(w.active("NoNetwork"));
    EXPECT_FALSE(w.active("ShortPanel"));
    EXPECT_EQ(w.storedInt(keys::Gernades), 0);
    EXPECT_EQ(w.timeScale(), 1);
}

TEST(UnsufficienctAmountPanel, WatchVideoButtonsOnlySetFlags) {
    ShopWorld w;
    ASSERT_EQ(w.open(), "");
    auto* panel = w.insufficient();
    panel->AdReady = true;
    // Raised beforehand so that the 0 expected below proves the flag was cleared, not merely never
    // set.
    w.prefs->setInt(keys::Health, 1);
    panel->WatchVidecoins();
    panel->WatchVide_Grenade();
    panel->WatchVide_Health();
    panel->WatchVide();
    EXPECT_EQ(w.storedInt(keys::Coins), 1);
    EXPECT_EQ(w.storedInt(keys::Gernades), 1);
    EXPECT_EQ(w.storedInt(keys::Health), 0) << "the health video clears its flag";
    EXPECT_FALSE(w.active("NoNetwork"));
}
