/*
 * Keeps two labels in step with StoreController by polling it instead of being told of changes.
 * Both skip the frames between polls, so a new value can appear a few frames late, and both format
 * it with plainNumber.
 */
#include "shop/coin_texts.h"

#include "platform/core/game_time.h"
#include "shop/plain_number.h"
#include "shop/store_controller.h"
#include "shop/store_panel.h"

namespace game {

void InAppCoins::reflect(engine::TypeBuilder<InAppCoins>& t) {
    t.field("_CoinsCount", &InAppCoins::_CoinsCount);
}

void InAppCoins::update() {
    if (time().frameCount() % StorePanel::kPollFrames != 0) return;
    // Until a store has set Instance, the label keeps its present text.
    StoreController* store = StoreController::Instance.get();
    if (engine::Text* label = _CoinsCount.get(); label && store)
        label->text = plainNumber(store->totalScore);
}

void scoretext::reflect(engine::TypeBuilder<scoretext>& t) {
    t.field("ScoreText", &scoretext::ScoreText);
}

void scoretext::update() {
    if (time().frameCount() % StorePanel::kPollFrames != 0) return;
    StoreController* store = StoreController::Instance.get();
    if (engine::Text* label = ScoreText.get(); label && store)
        label->text = plainNumber(store->score);
}

} // namespace game
