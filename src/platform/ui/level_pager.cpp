/*
 * Slides a strip of pages and tracks the current one. Drags, the scrollbar and settling all change
 * position_, counted in pages, and layoutPages() turns it into canvas offsets. Each update() looks
 * for a changed page count, follows a bar moved from outside, settles, then writes the bar back
 * and lays out. The bar must be read before it is written, or outside moves would be lost.
 */
#include "platform/ui/level_pager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace {
constexpr float kTurnFraction = 0.2f; // of a page dragged: turn to the next page
constexpr float kFlickPagesPerSecond = 1.5f;
constexpr float kRubberBandPages = 0.25f; // how far past the ends a drag may pull
} // namespace

int LevelPager::pageCount() const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    int n = 0;
    // layoutPages() skips inactive children too, so page numbers match the places on the strip.
    for (const Transform* child : c->gameObject()->transform().children())
        if (child->gameObject().activeSelf()) ++n;
    return n;
}

int LevelPager::clampPage(int page) const {
    int n = pageCount();
    return n <= 0 ? 0 : std::clamp(page, 0, n - 1);
}

void LevelPager::setCurrentPage(int page, bool instant) {
    // Kept unclamped: asking for page 3 before any exist gives 0 now, and update() goes to 3 once
    // the pages are there.
    requestedPage_ = page;
    int p = clampPage(page);
    bool changed = p != currentPage_;
    currentPage_ = p;
    if (instant) {
        position_ = static_cast<float>(p);
        settling_ = false;
        layoutPages();
    } else {
        settling_ = true;
    }
    // Without `instant` this fires before the strip has arrived at the page.
    if (changed && gameObject()) fireEvents(onPageChanged, log(), Arg::ofInt(p));
}

void LevelPager::setPosition(float pages) {
    int n = pageCount();
    // Three pages allow -0.25 to 2.25.
    float hi = std::max(0, n - 1) + kRubberBandPages;
    position_ = std::clamp(pages, -kRubberBandPages, hi);
}

void LevelPager::layoutPages() {
    RectTransform* c = content.get();
    if (!c || !gameObject()) return;
    CanvasRect own;
    if (!canvasRectOf(*gameObject(), uiSystem(world()).screenSize(), own)) return;
    const float w = own.size.x;
    int n = 0;
    for (Transform* child : c->gameObject()->transform().children()) {
        GameObject& page = child->gameObject();
        if (!page.activeSelf()) continue;
        auto* rt = page.getComponent<RectTransform>();
        if (!rt) rt = page.addComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->anchoredPosition = {w * n, 0};
        rt->sizeDelta = {w, 0};
        ++n;
    }
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {w * n, 0};
    // At width 800, position 1.5 puts the content at -1200, showing half of page 1 and half of
    // page 2.
    c->anchoredPosition = {-position_ * w, 0};
}

void LevelPager::start() {
    // Recorded first, so the first update() does not take these pages for new ones and jump.
    knownPageCount_ = pageCount();
    setCurrentPage(startingScreen, true);
}

void LevelPager::update() {
    const int n = pageCount();
    if (n != knownPageCount_) {
        // Pages built after start: honour the page asked for before they existed.
        knownPageCount_ = n;
        setCurrentPage(requestedPage_, true);
    }
    Scrollbar* bar = scrollbar.get();
    const float span = static_cast<float>(std::max(1, n - 1));
    // lastWrittenBar_ is negative until the first write, so the bar's initial value is not taken
    // for a move.
    if (bar && !dragging_ && lastWrittenBar_ >= 0 && bar->value() != lastWrittenBar_) {
        // Someone moved the bar (the arrows): follow it freely, without snapping.
        position_ = bar->value() * span;
        settling_ = false;
        int p = clampPage(static_cast<int>(std::lround(position_)));
        // Without this a later change in page count would jump back to the older request.
        requestedPage_ = p;
        if (p != currentPage_) {
            currentPage_ = p;
            fireEvents(onPageChanged, log(), Arg::ofInt(p));
        }
    }
    if (settling_ && !dragging_) {
        float target = static_cast<float>(currentPage_);
        float dt = time().unscaledDeltaTime();
        // Covers a share of the remaining distance that depends on elapsed time, so the pace is
        // the same at any frame rate: speed 10 over 0.1 s covers about 63%.
        position_ += (target - position_) * (1 - std::exp(-settleSpeed * dt));
        // The approach never quite arrives by itself, so it is ended here.
        if (std::fabs(target - position_) < 0.001f) {
            position_ = target;
            settling_ = false;
        }
    }
    if (bar) {
        bar->setValueWithoutNotify(n > 1 ? std::clamp(position_ / span, 0.0f, 1.0f) : 0);
        bar->size = n > 0 ? 1.0f / n : 1;
        lastWrittenBar_ = bar->value();
    }
    layoutPages();
}

void LevelPager::onPointerDown(const PointerEvent&) {
    dragging_ = true;
    settling_ = false;
    // Drags count from here, so a strip caught while settling moves on from where it is.
    dragStartPosition_ = position_;
    pressTime_ = time().unscaledTime();
}

void LevelPager::onPointerDrag(const PointerEvent& e) {
    if (!dragging_ || e.rect.w <= 0) return;
    // Dragging left goes forward: 200 to the left on a width of 800 adds 0.25.
    setPosition(dragStartPosition_ - (e.position.x - e.pressPosition.x) / e.rect.w);
    layoutPages();
}

void LevelPager::onPointerUp(const PointerEvent&, bool) {
    if (!dragging_) return;
    dragging_ = false;
    float moved = position_ - dragStartPosition_;
    // The floor avoids dividing by zero when press and release share a frame.
    double elapsed = std::max(1e-3, time().unscaledTime() - pressTime_);
    bool flick = std::fabs(moved) / elapsed > kFlickPagesPerSecond && std::fabs(moved) > 0.05f;
    int target = static_cast<int>(std::lround(position_));
    // Rounding already turns the page past halfway; this adds shorter pulls. From page 1, letting
    // go at 1.3 rounds to 1, but 0.3 exceeds 0.2, so the target is 2. setCurrentPage() clamps it
    // at the ends.
    if (target == currentPage_ && (std::fabs(moved) > kTurnFraction || flick))
        target += moved > 0 ? 1 : -1;
    setCurrentPage(target, false);
}

void LevelPager::describe(nlohmann::json& out) const {
    out["currentPage"] = currentPage_;
    out["startingScreen"] = startingScreen;
    out["pageCount"] = pageCount();
}

} // namespace engine
