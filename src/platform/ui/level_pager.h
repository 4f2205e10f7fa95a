// The level pager: a strip of pages side by side, one page wide view, paged by dragging
// (a swipe past a fifth of a page, or a quick flick, turns one page) or by its arrow
// operations, settling smoothly on the current page.
//
// Scene shape: the pager object (RectTransform, usually a RectMask) holds `content`, whose
// children are the pages. Each frame the pager sizes every page to its own rectangle and
// places them side by side, so pages need no layout of their own. An optional
// `scrollbar` mirrors the position (0 = first page, 1 = last) both ways: nudging the bar
// (the level screen's arrows) moves the strip freely without snapping.
//
// Desktop: nothing special; draw the children as usual (clipped by the RectMask).
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"

namespace engine {

class LevelPager : public Behaviour, public PointerHandler {
    HR_TYPE(LevelPager, Behaviour)

  public:
    static void reflect(TypeBuilder<LevelPager>& t) {
        t.field("content", &LevelPager::content)
            .field("startingScreen", &LevelPager::startingScreen)
            .field("scrollbar", &LevelPager::scrollbar)
            .field("settleSpeed", &LevelPager::settleSpeed)
            .field("onPageChanged", &LevelPager::onPageChanged);
        t.op("nextScreen", &LevelPager::nextScreen)
            .op("previousScreen", &LevelPager::previousScreen)
            .op("goToScreen", &LevelPager::goToScreen);
    }

    Ref<RectTransform> content;
    /// The page shown when the pager starts (clamped to the pages there are).
    int startingScreen = 0;
    Ref<Scrollbar> scrollbar;
    /// How quickly the strip settles, 1/seconds (higher is snappier).
    float settleSpeed = 10;
    /// Fired with the new page (an int) when the current page changes.
    EventList onPageChanged;

    int pageCount() const;
    /// The page the pager shows or is settling on.
    int currentPage() const { return currentPage_; }
    /// Strip position in pages (0 = first page centred); fractional while moving.
    float position() const { return position_; }
    /// Settles on `page` (clamped); with `instant` jumps there at once.
    void setCurrentPage(int page, bool instant);
    void goToScreen(int page) { setCurrentPage(page, false); }
    void nextScreen() { setCurrentPage(currentPage_ + 1, false); }
    void previousScreen() { setCurrentPage(currentPage_ - 1, false); }
    /// Sizes and places the pages from the pager's own rectangle now (also every frame).
    void layoutPages();

    void start() override;
    void update() override;
    void describe(nlohmann::json& out) const override;

    bool acceptsPointer() const override { return isActiveAndEnabled(); }
    bool handlesDrag() const override { return true; }
    bool takesChildDrags() const override { return true; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e, bool inside) override;
    void onPointerCancel() override { dragging_ = false; }

  private:
    int clampPage(int page) const;
    void setPosition(float pages);
    float pageWidthPx(float& scale) const;

    int currentPage_ = 0;
    int requestedPage_ = 0; // kept while there are fewer pages (pages added later)
    int knownPageCount_ = -1;
    float position_ = 0;
    float dragStartPosition_ = 0;
    float lastWrittenBar_ = -1;
    bool dragging_ = false;
    bool settling_ = false;
    double pressTime_ = 0;
};

} // namespace engine
