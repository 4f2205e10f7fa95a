// The shop and the armoured run as the menu ships them: both weapon screens hold the whole
// list with one model and one info panel per weapon, numbered by position; the level
// choice has a button and a lock per mission; every panel opens with controls big enough
// for a finger.
#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "frontend/level_controller.h"
#include "frontend/main_manue_controller.h"
#include "platform/ui/touch_targets.h"
#include "shop/store_panel.h"
#include "shop/weapon_store.h"

using frontend_test::ShippedWorld;

namespace {
// The expected sizes of the shipped lists. Adding a weapon or a mission to the menu scene means
// changing these too.
constexpr std::size_t kWeapons = 8;
constexpr std::size_t kMissions = 10;
} // namespace

TEST(ShippedShop, BothWeaponScreensHoldTheWholeList) {
    ShippedWorld w;
    ASSERT_EQ(w.world->scenes().loadSceneNow("startMenu"), "");
    w.world->frame(1.0f / 60);
    const auto stores = w.world->findObjectsOfType<game::Store>(true);
    // Fatal on a mismatch, because the loop below reads stores[0] as the reference for the shared
    // models.
    ASSERT_EQ(stores.size(), 2u);
    for (const game::Store* store : stores) {
        // The three sizes are asserted rather than expected, since the inner loop uses one index
        // for all three lists.
        ASSERT_EQ(store->AllWeapons.size(), kWeapons);
        ASSERT_EQ(store->AllWeapon3DMesh.size(), kWeapons);
        ASSERT_EQ(store->WeaponInfo.size(), kWeapons);
        for (std::size_t i = 0; i < kWeapons; ++i) {
            const game::Weapon& weapon = store->AllWeapons[i];
            // The number must equal the position: the weapon at place 3 carries indexofweapon 3.
            // Reordering the list without renumbering it fails here.
            EXPECT_EQ(weapon.indexofweapon, static_cast<int>(i));
            EXPECT_TRUE(weapon.LockedTitle) << i;
            EXPECT_TRUE(store->AllWeapon3DMesh[i]) << i;
            EXPECT_TRUE(store->WeaponInfo[i]) << i;
            // The two screens share the showcase's models.
            EXPECT_EQ(store->AllWeapon3DMesh[i].get(), stores[0]->AllWeapon3DMesh[i].get());
        }
        EXPECT_EQ(store->AllWeapons[0].price, 0) << "weapon 0 is owned from the start";
        EXPECT_TRUE(store->NextPanel && store->PrevPanel && store->ConfirmPurchasepanel);
    }
}

TEST(ShippedShop, MenuOpensTheShopAndTheLevelChoiceIsComplete) {
    ShippedWorld w;
    ASSERT_EQ(w.world->scenes().loadSceneNow("startMenu"), "");
    w.world->frame(1.0f / 60);
    auto* menu = w.world->findObjectOfType<game::MainManueController>();
    auto* panel = w.world->findObjectOfType<game::StorePanel>(true);
    ASSERT_TRUE(menu && panel);
    // Compares object identity, so the menu must refer to the very object that carries the
    // StorePanel component, not merely to one of the same name.
    EXPECT_EQ(menu->StorePanel.get(), panel->gameObject());
    EXPECT_EQ(panel->GernadPrice, 100);
    EXPECT_EQ(panel->MidKitPrice, 100);
    auto* track = w.world->findObjectOfType<game::LevelController>();
    ASSERT_NE(track, nullptr);
    // Buttons, locks and MaxLevel must agree on the same count, so a mission added to only one of
    // them is caught.
    EXPECT_EQ(track->LevelButtons.size(), kMissions);
    EXPECT_EQ(track->LockImages.size(), kMissions);
    EXPECT_EQ(track->MaxLevel, static_cast<int>(kMissions));
    EXPECT_TRUE(track->pager && track->WeaponSelectionPanel && track->GameDifficultyPanel);
}

TEST(ShippedShop, EveryPanelHasFingerSizedControls) {
    for (const char* path :
         {"ShopScreens/Canvas/StorePanel", "ShopScreens/Canvas/WeaponStore",
          "ShopScreens/Canvas/DifficultyPanel", "ShopScreens/Canvas/LevelPanel",
          "ShopScreens/Canvas/WeaponSelection", "ShopScreens/Canvas/InsufficientPanel"}) {
        // A new world for each path, so no panel opened for an earlier path is on screen and the
        // log holds only this pass's lines.
        ShippedWorld w;
        ASSERT_EQ(w.world->scenes().loadSceneNow("startMenu"), "");
        w.world->frame(1.0f / 60);
        engine::GameObject* screen = w.world->findPath(path);
        ASSERT_NE(screen, nullptr) << path;
        screen->setActive(true);
        // The panel gets three frames after opening before its controls are measured.
        for (int i = 0; i < 3; ++i)
            w.world->frame(1.0f / 60);
        // Each control under the limit of 48 becomes its own non-fatal failure with path and size,
        // so one run lists them all across the six panels.
        for (const auto& p : engine::findSmallTouchTargets(*w.world, 48))
            ADD_FAILURE() << path << ": " << p.path << " is " << p.width << "x" << p.height;
        // The log covers loading the menu as well as opening the panel, so an error from either
        // step fails this path.
        for (const auto& line : w.world->log().lines())
            EXPECT_NE(line.level, engine::Log::Level::Error) << path << ": " << line.text;
    }
}
