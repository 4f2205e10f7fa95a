/*
 * Sells grenades and health boxes against the coin balance held by the shared StoreController. A
 * buy tests the balance first. If it passes, the controller makes the purchase and the texts are
 * rewritten at once; if not, a stored flag names the item and the shared insufficient-amount panel
 * opens. Between buys the counters are polled, so coins earned or spent elsewhere also show up.
 */
#include "shop/store_panel.h"

#include <algorithm>

#include "common/saved_progress.h"
#include "common/show.h"
#include "common/stored.h"
#include "platform/core/game_time.h"
#include "shop/plain_number.h"
#include "shop/store_controller.h"
#include "shop/unsufficienct_amount_panel.h"

namespace game {

void StorePanel::reflect(engine::TypeBuilder<StorePanel>& t) {
    t.field("GernadPrice", &StorePanel::GernadPrice)
        .field("MidKitPrice", &StorePanel::MidKitPrice)
        .field("GernaCount", &StorePanel::GernaCount)
        .field("CoinsCount", &StorePanel::CoinsCount)
        .field("HealthPackets", &StorePanel::HealthPackets)
        .field("CurrentPanel", &StorePanel::CurrentPanel)
        .field("PreviousPanel", &StorePanel::PreviousPanel);
    t.op("PurchaseGernade", &StorePanel::PurchaseGernade)
        .op("PurchaseMeidKit", &StorePanel::PurchaseMeidKit)
        .op("CloseBtnClick", &StorePanel::CloseBtnClick);
}

void StorePanel::update() {
    if (time().timeScale() == 0) return;
    // With kPollFrames at 10, frames 10, 20 and 30 refresh and the ones between return here.
    if (time().frameCount() % kPollFrames != 0) return;
    refreshTexts();
}

void StorePanel::refreshTexts() {
    StoreController* store = StoreController::Instance.get();
    if (!store) return;
    if (engine::Text* t = GernaCount.get()) t->text = std::to_string(store->TotalGernades);
    if (engine::Text* t = CoinsCount.get()) t->text = plainNumber(store->totalScore);
    if (engine::Text* t = HealthPackets.get()) t->text = std::to_string(store->TotalHealthPackets);
}

bool StorePanel::affordable(float price, int amount) const {
    const StoreController* store = StoreController::Instance.get();
    if (!store || amount < 0) return false;
    // The dearer of the two prices decides: at a shown price of 100, three items need at least 300
    // coins, and more if kCoinsPerItem is above 100.
    const float perItem = std::max(price, StoreController::kCoinsPerItem);
    return store->canAfford(perItem * static_cast<float>(amount));
}

void StorePanel::refuse(const char* flag) {
    // The flag must be stored before the panel opens, because the panel reads it at once to choose
    // its picture.
    stored::setInt(world(), flag, 1);
    if (UnsufficienctAmountPanel* panel = UnsufficienctAmountPanel::share.get())
        panel->ShowUnsuffienPanel();
}

void StorePanel::PurchaseGernade(int amount) {
    if (!affordable(GernadPrice, amount)) return refuse(keys::Gernades);
    // Instance needs no null test here, since affordable has already returned false without a
    // controller.
    StoreController::Instance->PurchaseGernades(amount);
    refreshTexts();
}

void StorePanel::PurchaseMeidKit(int amount) {
    if (!affordable(MidKitPrice, amount)) return refuse(keys::Health);
    StoreController::Instance->PurchaseHealthBoxes(amount);
    refreshTexts();
}

void StorePanel::CloseBtnClick() {
    show(CurrentPanel, false);
    show(PreviousPanel, true);
}

} // namespace game
