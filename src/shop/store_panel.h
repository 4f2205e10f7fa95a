// The consumables panel of the main menu: grenades and health boxes bought with coins,
// the owned counts and the balance, and the way back to the panel it was opened from.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

class StorePanel : public engine::Behaviour {
    HR_TYPE(StorePanel, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<StorePanel>& t);

    /// Frames between two looks at the balances.
    static constexpr int kPollFrames = 10;

    float GernadPrice = 100; // coins per grenade, for the affordability test
    float MidKitPrice = 100; // coins per health box, for the affordability test
    engine::Ref<engine::Text> GernaCount, CoinsCount, HealthPackets;
    engine::Ref<engine::GameObject> CurrentPanel, PreviousPanel;

    void update() override;

    void PurchaseGernade(int amount);
    void PurchaseMeidKit(int amount);
    void CloseBtnClick();

    /// Writes the counters into the texts (also done every 10th frame while running).
    void refreshTexts();

  private:
    /// Whether the balance pays `amount` items at `price`: the shown price and the coins
    /// the shop really takes per item must both be covered, so an item is never handed
    /// out unpaid.
    bool affordable(float price, int amount) const;
    void refuse(const char* flag);
};

} // namespace game
