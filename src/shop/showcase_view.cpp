/*
 * Swaps the covers for the showcase while enabled, remembering which covers were visible so that
 * onDisable brings back only those.
 */
#include "shop/showcase_view.h"

#include "common/show.h"

namespace game {

void ShowcaseView::reflect(engine::TypeBuilder<ShowcaseView>& t) {
    t.field("covers", &ShowcaseView::covers).field("showcase", &ShowcaseView::showcase);
}

void ShowcaseView::onEnable() {
    wasShown_.clear();
    for (const auto& cover : covers) {
        wasShown_.push_back(isShown(cover));
        show(cover, false);
    }
    show(showcase, true);
}

void ShowcaseView::onDisable() {
    show(showcase, false);
    // Flags and covers pair up by index; a cover added meanwhile has no flag and is skipped.
    for (std::size_t i = 0; i < covers.size() && i < wasShown_.size(); ++i)
        if (wasShown_[i]) show(covers[i], true);
    wasShown_.clear();
}

} // namespace game
