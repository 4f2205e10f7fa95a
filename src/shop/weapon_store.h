// The weapon store: one weapon of the list on show at a time (its model and its info
// panel), paged with next and previous without wrapping, bought with the shop's coins
// behind a confirmation, and equipped. Ownership lives in the store under "Weapon_n";
// the equipped position under "SlectedWeaponIndex", which the truck paint and the
// difficulty track's placement read as well.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

/// One weapon of the store's list (scene data).
struct Weapon {
    float price = 0;
    bool Locked = true;
    bool Selected = false;
    engine::Ref<engine::GameObject> LockedTitle;
    /// The weapon's number in its ownership key; the scene keeps it equal to its position.
    int indexofweapon = 0;

    bool operator==(const Weapon& o) const {
        return price == o.price && Locked == o.Locked && Selected == o.Selected &&
               LockedTitle == o.LockedTitle && indexofweapon == o.indexofweapon;
    }

    static void fields(engine::StructBuilder<Weapon>& b) {
        b.field("price", &Weapon::price)
            .field("Locked", &Weapon::Locked)
            .field("Selected", &Weapon::Selected)
            .field("LockedTitle", &Weapon::LockedTitle)
            .field("indexofweapon", &Weapon::indexofweapon);
    }
};

class Store : public engine::Behaviour {
    HR_TYPE(Store, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Store>& t);

    /// Shown in place of the price: the equipped weapon, and another owned one.
    static constexpr const char* kSelectedText = "Selected";
    static constexpr const char* kOwnedText = "$";

    static inline engine::Ref<Store> share;

    std::vector<Weapon> AllWeapons;
    std::vector<engine::Ref<engine::GameObject>> AllWeapon3DMesh;
    std::vector<int> unlockedWeaponIndexs;
    int currentWeaponindex = 0;
    int unlockedweaponsIndex = 0;
    int CurrentSelected = 0;
    engine::Ref<engine::GameObject> ConfirmPurchasepanel;
    engine::Ref<engine::Text> WeaponPrice;
    engine::Ref<engine::GameObject> BuyButton, EquipedButton;
    std::vector<engine::Ref<engine::GameObject>> WeaponInfo;
    engine::Ref<engine::GameObject> Currentpanel, PrevPanel, NextPanel;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    void WeaponShow(int Index);
    void UpdateWeaponInfo(int Index);
    void UnlockedWeapons();
    void NextWeaponBtnClick();
    void PreviousWeaponBtnClick();
    void weaponIndex(int index);
    void PurchaseBtnClick();
    void PurchaseYes();
    void PurchaseCancel();
    void EquipButtonClick();
    void BackBtnClick();

  private:
    Weapon* weaponAt(int index);
    void showModels(int index);
    /// Rebuilds the screen from the store (shown again after other screens changed it).
    void refresh();
    bool started_ = false;
    bool refreshPending_ = false;
};

} // namespace game
