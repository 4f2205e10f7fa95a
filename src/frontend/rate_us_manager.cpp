/*
 * Paints a row of stars, remembers the chosen rating and acts on it when confirmed. rateUs()
 * records the choice and sets `press`; ok() does nothing until then and clears the flag as it
 * closes the prompt. remindMeLater() closes without touching either value, so a choice made before
 * it still stands when the prompt is shown again.
 */
#include "frontend/rate_us_manager.h"

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/core/game_object.h"
#include "platform/services/services.h"

namespace game {

void rateUsManager::reflect(engine::TypeBuilder<rateUsManager>& t) {
    t.field("yellowStar", &rateUsManager::yellowStar)
        .field("blackStar", &rateUsManager::blackStar)
        .field("yellowColor", &rateUsManager::yellowColor)
        .field("blackColor", &rateUsManager::blackColor)
        .field("btns", &rateUsManager::btns)
        .field("yourLimit", &rateUsManager::yourLimit)
        .field("ratedStars", &rateUsManager::ratedStars)
        .field("rateLink", &rateUsManager::rateLink)
        .field("press", &rateUsManager::press);
    t.op("rateUs", &rateUsManager::rateUs)
        .op("ok", &rateUsManager::ok)
        .op("remindMeLater", &rateUsManager::remindMeLater);
}

void rateUsManager::paint(engine::Image& star, bool lit) const {
    const auto& picture = lit ? yellowStar : blackStar;
    // Without a picture the sprite stays as it is and the colour alone tells lit from unlit.
    if (picture) star.sprite = picture;
    star.color = lit ? yellowColor : blackColor;
}

void rateUsManager::start() {
    for (const auto& b : btns)
        if (engine::Image* star = b.get()) paint(*star, false);
}

void rateUsManager::rateUs(int star) {
    ratedStars = star;
    press = true;
    // Star numbers count from 0 and the chosen one is included: rateUs(2) lights entries 0, 1 and
    // 2.
    for (int i = 0; i < static_cast<int>(btns.size()); ++i)
        if (engine::Image* image = btns[i].get()) paint(*image, star >= i);
}

void rateUsManager::ok() {
    if (!press) return;
    // Ratings count from 0, so the default limit of 4 is met by the fifth star; a 3 only closes
    // the prompt.
    if (ratedStars >= yourLimit) {
        auto& services = engine::servicesOf(world());
        services.openUrl(rateLink + services.packageIdentifier());
        stored::setInt(world(), keys::rate, 1);
    }
    gameObject()->setActive(false);
    press = false;
}

void rateUsManager::remindMeLater() {
    gameObject()->setActive(false);
}

} // namespace game
