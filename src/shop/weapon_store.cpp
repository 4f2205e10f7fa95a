/*
 * Pages through a weapon list, sells locked weapons for coins and equips owned ones. The stored
 * keys are the truth: Locked and Selected in the list are working copies, rebuilt from them at
 * start and after the screen is enabled again. WeaponShow is the common path to the screen,
 * switching model and info panel, then price and buttons. Buying takes two steps, PurchaseBtnClick
 * to ask and PurchaseYes to pay, and both act on currentWeaponindex.
 */
#include "shop/weapon_store.h"

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/prefs/prefs.h"
#include "shop/plain_number.h"
#include "shop/store_controller.h"
#include "shop/unsufficienct_amount_panel.h"

namespace game {

void Store::reflect(engine::TypeBuilder<Store>& t) {
    t.field("AllWeapons", &Store::AllWeapons)
        .field("AllWeapon3DMesh", &Store::AllWeapon3DMesh)
        .field("unlockedWeaponIndexs", &Store::unlockedWeaponIndexs)
        .field("currentWeaponindex", &Store::currentWeaponindex)
        .field("unlockedweaponsIndex", &Store::unlockedweaponsIndex)
        .field("CurrentSelected", &Store::CurrentSelected)
        .field("ConfirmPurchasepanel", &Store::ConfirmPurchasepanel)
        .field("WeaponPrice", &Store::WeaponPrice)
        .field("BuyButton", &Store::BuyButton)
        .field("EquipedButton", &Store::EquipedButton)
        .field("WeaponInfo", &Store::WeaponInfo)
        .field("Currentpanel", &Store::Currentpanel)
        .field("PrevPanel", &Store::PrevPanel)
        .field("NextPanel", &Store::NextPanel);
    t.op("WeaponShow", &Store::WeaponShow)
        .op("UpdateWeaponInfo", &Store::UpdateWeaponInfo)
        .op("UnlockedWeapons", &Store::UnlockedWeapons)
        .op("NextWeaponBtnClick", &Store::NextWeaponBtnClick)
        .op("PreviousWeaponBtnClick", &Store::PreviousWeaponBtnClick)
        .op("weaponIndex", &Store::weaponIndex)
        .op("PurchaseBtnClick", &Store::PurchaseBtnClick)
        .op("PurchaseYes", &Store::PurchaseYes)
        .op("PurchaseCancel", &Store::PurchaseCancel)
        .op("EquipButtonClick", &Store::EquipButtonClick)
        .op("BackBtnClick", &Store::BackBtnClick);
}

Weapon* Store::weaponAt(int index) {
    // Indices come from stored values and from weaponIndex, which checks no range, so each caller
    // must expect nullptr and do nothing with it.
    if (index < 0 || index >= static_cast<int>(AllWeapons.size())) return nullptr;
    return &AllWeapons[index];
}

void Store::awake() {
    share = this;
}

void Store::start() {
    CurrentSelected = stored::getInt(world(), keys::SlectedWeaponIndex);
    unlockedweaponsIndex = stored::getInt(world(), keys::UnlockedWeaponIndex);
    // Runs once per save: RepeatOnce is set together with ownership of weapon 0, so the player
    // begins with one usable weapon. It must come before UnlockedWeapons, which would otherwise
    // read weapon 0 as locked.
    if (stored::getInt(world(), keys::RepeatOnce) == 0) {
        engine::Prefs::Transaction firstRun(world().prefs());
        stored::setInt(world(), keys::RepeatOnce, 1);
        stored::setInt(world(), keys::weaponKey(0), 1);
    }
    UnlockedWeapons();
    WeaponShow(CurrentSelected);
    // Set last, so that an enable before this point asks for no rebuild; the lines above have done
    // the same work.
    started_ = true;
}

void Store::onEnable() {
    // Coming back to the store: another screen may have granted, bought or equipped a
    // weapon since (the difficulty track grants weapons by level), so rebuild from the
    // store rather than show what this screen saw last time. The level choice writes its
    // grant right after it shows this panel, so the rebuild waits for the next update.
    if (started_) refreshPending_ = true;
}

void Store::refresh() {
    refreshPending_ = false;
    CurrentSelected = stored::getInt(world(), keys::SlectedWeaponIndex);
    unlockedweaponsIndex = stored::getInt(world(), keys::UnlockedWeaponIndex);
    UnlockedWeapons();
    // UpdateWeaponInfo only ever sets Selected to true, so old marks are cleared here. Without
    // this, a weapon equipped before another screen changed the choice would stay marked beside
    // the new one.
    for (int i = 0; i < static_cast<int>(AllWeapons.size()); ++i)
        AllWeapons[i].Selected = false;
    WeaponShow(CurrentSelected);
}

void Store::onDisable() {
    // The models stand in the world, not on the panel: they leave with the store.
    for (auto& model : AllWeapon3DMesh)
        show(model, false);
}

void Store::update() {
    if (refreshPending_) refresh();
    // PurchaseYes adds one to this copy and writes it back, so it is kept level with the store; a
    // stale copy would overwrite a count raised elsewhere.
    unlockedweaponsIndex = stored::getInt(world(), keys::UnlockedWeaponIndex);
}

// Copies ownership from the store into Locked. A stored value other than 0 or 1 leaves the weapon
// as it was.
void Store::UnlockedWeapons() {
    for (int i = 0; i < static_cast<int>(AllWeapons.size()); ++i) {
        const int owned = stored::getInt(world(), keys::weaponKey(i));
        if (owned == 0) AllWeapons[i].Locked = true;
        if (owned == 1) AllWeapons[i].Locked = false;
    }
}

void Store::showModels(int index) {
    // Position i in the models matches position i in the info panels, and an info list shorter
    // than the model list is allowed. An index outside the list hides all the models.
    for (int i = 0; i < static_cast<int>(AllWeapon3DMesh.size()); ++i) {
        show(AllWeapon3DMesh[i], i == index);
        if (i < static_cast<int>(WeaponInfo.size())) show(WeaponInfo[i], i == index);
    }
}

void Store::WeaponShow(int Index) {
    showModels(Index);
    UpdateWeaponInfo(Index);
    currentWeaponindex = Index;
}

void Store::UpdateWeaponInfo(int Index) {
    stored::setInt(world(), keys::WeponIndex, Index);
    Weapon* weapon = weaponAt(Index);
    if (!weapon) return;
    // A locked weapon shows its title, price and buy button. An owned one shows the equip button,
    // and the price text then carries its state instead.
    if (weapon->Locked) {
        show(weapon->LockedTitle, true);
        show(BuyButton, true);
        show(EquipedButton, false);
        if (engine::Text* price = WeaponPrice.get()) price->text = plainNumber(weapon->price);
        return;
    }
    show(weapon->LockedTitle, false);
    show(BuyButton, false);
    show(EquipedButton, true);
    const bool equipped = Index == CurrentSelected;
    if (equipped) weapon->Selected = true;
    if (engine::Text* price = WeaponPrice.get())
        price->text = equipped ? kSelectedText : kOwnedText;
}

void Store::NextWeaponBtnClick() {
    // Paging stops at the ends: with five weapons, next at index 4 stays at 4 and simply shows it
    // again.
    if (currentWeaponindex < static_cast<int>(AllWeapons.size()) - 1) ++currentWeaponindex;
    WeaponShow(currentWeaponindex);
}

void Store::PreviousWeaponBtnClick() {
    if (currentWeaponindex > 0) --currentWeaponindex;
    WeaponShow(currentWeaponindex);
}

// Moves the position without redrawing; a purchase or equip that follows acts on this index, while
// the screen changes at the next WeaponShow.
void Store::weaponIndex(int index) {
    currentWeaponindex = index;
}

void Store::PurchaseBtnClick() {
    Weapon* weapon = weaponAt(currentWeaponindex);
    StoreController* coins = StoreController::Instance.get();
    if (!weapon || !weapon->Locked) return;
    // No coins move here; the confirmation only opens and PurchaseYes does the paying. Without a
    // controller the purchase counts as unaffordable.
    if (coins && coins->canAfford(weapon->price)) {
        show(ConfirmPurchasepanel, true);
        return;
    }
    stored::setInt(world(), keys::Coins, 1);
    if (UnsufficienctAmountPanel* panel = UnsufficienctAmountPanel::share.get())
        panel->ShowUnsuffienPanel();
}

void Store::PurchaseYes() {
    Weapon* weapon = weaponAt(currentWeaponindex);
    StoreController* coins = StoreController::Instance.get();
    // A second tap on yes, or a yes for a weapon already owned, pays nothing again; a
    // balance that no longer covers the price (spent elsewhere meanwhile) hands nothing out.
    if (!weapon || !weapon->Locked || !coins) {
        show(ConfirmPurchasepanel, false);
        return;
    }
    if (!coins->canAfford(weapon->price)) {
        show(ConfirmPurchasepanel, false);
        stored::setInt(world(), keys::Coins, 1);
        if (UnsufficienctAmountPanel* panel = UnsufficienctAmountPanel::share.get())
            panel->ShowUnsuffienPanel();
        return;
    }
    {
        // Coins, ownership and count in one commit: a kill can keep all of it or none.
        engine::Prefs::Transaction purchase(world().prefs());
        // Must run before price is set to 0 below, or the purchase would take nothing.
        coins->ConsumeCoins(weapon->price);
        weapon->Locked = false;
        weapon->price = 0;
        // Stored before UnlockedWeapons runs, because that call reloads Locked from these keys and
        // would lock the weapon again if the key still read 0.
        stored::setInt(world(), keys::weaponKey(weapon->indexofweapon), 1);
        // The count stops at the last index: with five weapons it goes from 3 to 4 and then stays
        // at 4, while the weapon's own key is written regardless.
        if (unlockedweaponsIndex < static_cast<int>(AllWeapons.size()) - 1) {
            ++unlockedweaponsIndex;
            stored::setInt(world(), keys::UnlockedWeaponIndex, unlockedweaponsIndex);
            UnlockedWeapons();
        }
    }
    show(ConfirmPurchasepanel, false);
    // Redraws now that Locked is false, swapping the buy button for the equip button and the price
    // for the owned text.
    UpdateWeaponInfo(currentWeaponindex);
}

void Store::PurchaseCancel() {
    show(ConfirmPurchasepanel, false);
}

void Store::EquipButtonClick() {
    Weapon* weapon = weaponAt(currentWeaponindex);
    if (!weapon || weapon->Locked) return;
    // Clearing the whole list first keeps at most one weapon marked as selected.
    for (auto& other : AllWeapons)
        other.Selected = false;
    weapon->Selected = true;
    CurrentSelected = currentWeaponindex;
    // The stored position is what start and refresh read back, so the choice survives leaving the
    // store.
    stored::setInt(world(), keys::SlectedWeaponIndex, CurrentSelected);
    show(Currentpanel, false);
    show(NextPanel, true);
}

void Store::BackBtnClick() {
    show(Currentpanel, false);
    show(PrevPanel, true);
}

} // namespace game
