/*
 * Builds the ad overlay's widget tree once, then keeps it in step with the ad platform. build()
 * creates the canvas and stores references to the widgets that change. refresh(), run on every
 * lateUpdate, asks the platform for the full-screen ad and the banners and writes text, sizes and
 * visibility into those widgets. Button presses travel the other way, as event calls to close()
 * and click(), which pass them on to the platform. The overlay itself remembers only its widgets,
 * the last house ad drawn and a pool of banner objects that grows on demand.
 */
#include "platform/ads/ad_screen.h"

#include <cmath>
#include <string>

#include "platform/ads/ad_platform.h"
#include "platform/core/event.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine::ads {

namespace {

const Color kAdYellow{1.0f, 0.83f, 0.23f, 1};
const Color kWhite{1, 1, 1, 1};

// Places a fixed-size child relative to an anchor point of its parent. Positive y points up, so
// widgets hung from the top edge are given a negative y.
GameObject* widget(GameObject& parent, const char* name, Vec2 anchor, Vec2 pivot, Vec2 position,
                   Vec2 size) {
    GameObject* o = parent.world().createObject(name, &parent.transform());
    auto* r = o->addComponent<RectTransform>();
    r->pivot = pivot;
    r->pin(anchor, position, size);
    return o;
}

GameObject* stretched(GameObject& parent, const char* name) {
    GameObject* o = parent.world().createObject(name, &parent.transform());
    o->addComponent<RectTransform>()->stretch();
    return o;
}

Text* label(GameObject& o, const std::string& text, float size, Color color, bool bold) {
    auto* t = o.addComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->bold = bold;
    t->wrap = false;
    return t;
}

// `blocks` decides whether the image takes pointer hits. Decoration passes false so that a tap
// goes to whatever lies beneath it.
Image* panelImage(GameObject& o, Color color, bool blocks) {
    auto* i = o.addComponent<Image>();
    i->color = color;
    i->raycastTarget = blocks;
    return i;
}

/// The "AD" badge every ad carries.
void mark(GameObject& parent, Vec2 anchor, Vec2 pivot, Vec2 position, float scale) {
    // Badge and text scale together: the banners' 0.6 gives a 38.4 by 21.6 badge with text of size
    // 14.4.
    GameObject* m = widget(parent, "Mark", anchor, pivot, position, {64 * scale, 36 * scale});
    panelImage(*m, kAdYellow, false);
    label(*stretched(*m, "Label"), "AD", 24 * scale, {0.1f, 0.1f, 0.1f, 1}, true);
}

// The call is bound by name at run time, so `op` must match an operation registered in
// AdScreen::reflect. Renaming one there means changing the strings passed here too.
EventCall callOn(GameObject& target, const char* op) {
    EventCall c;
    c.target = &target;
    c.type = "AdScreen";
    c.op = op;
    return c;
}

} // namespace

AdScreen* AdScreen::build(GameObject& root) {
    root.addComponent<RectTransform>()->stretch();
    root.addComponent<Canvas>()->sortOrder = kSortOrder;
    auto* s = root.addComponent<AdScreen>();

    // Banners under the full-screen ad: an ad on the screen covers them too.
    GameObject* banners = stretched(root, "Banners");
    s->banners_ = banners;

    GameObject* panel = stretched(root, "Panel");
    // The backdrop takes pointer hits, so taps beside the picture do not fall through to what the
    // ad covers.
    panelImage(*panel, {0.03f, 0.04f, 0.06f, 1}, true);
    s->panel_ = panel;

    GameObject* picture =
        widget(*panel, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {960, 540});
    s->picture_ = panelImage(*picture, kWhite, true);
    s->picture_->preserveAspect = true;
    auto* tap = picture->addComponent<Button>();
    tap->onClick.push_back(callOn(root, "click"));

    GameObject* caption = widget(*panel, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 34}, {1100, 60});
    s->caption_ = label(*caption, "", 32, kWhite, true);

    mark(*panel, {0, 1}, {0, 1}, {24, -24}, 1);
    // The mark spans 24 to 88 from the left edge, so starting at 104 leaves a gap of 16.
    GameObject* network = widget(*panel, "Network", {0, 1}, {0, 1}, {104, -24}, {420, 36});
    s->network_ = label(*network, "", 18, {0.75f, 0.78f, 0.85f, 1}, false);
    s->network_->alignment = Text::Align::Left;

    // The close button reaches 24 + 150 = 174 in from the right edge. Ending the countdown at 190
    // keeps 16 clear of it, so move the two together.
    GameObject* countdown = widget(*panel, "Countdown", {1, 1}, {1, 1}, {-190, -28}, {300, 48});
    s->countdown_ = label(*countdown, "", 26, kWhite, true);
    s->countdown_->alignment = Text::Align::Right;

    GameObject* progress = widget(*panel, "Progress", {0.5f, 0}, {0.5f, 0}, {0, 108}, {960, 14});
    panelImage(*progress, {1, 1, 1, 0.25f}, false);
    GameObject* fill = stretched(*progress, "Fill");
    s->fill_ = panelImage(*fill, kAdYellow, false);
    s->fill_->fillMethod = Image::FillMethod::Horizontal;
    s->progress_ = progress;

    GameObject* close = widget(*panel, "Close", {1, 1}, {1, 1}, {-24, -20}, {150, 64});
    auto* closeImage = panelImage(*close, {0.92f, 0.93f, 0.95f, 1}, true);
    auto* closeButton = close->addComponent<Button>();
    closeButton->targetGraphic = closeImage;
    closeButton->onClick.push_back(callOn(root, "close"));
    s->closeLabel_ = label(*stretched(*close, "Label"), "CLOSE", 26, {0.1f, 0.1f, 0.12f, 1}, true);
    s->close_ = close;

    // Starts hidden; refreshFullScreen() raises the panel once the platform reports an ad.
    panel->setActive(false);
    return s;
}

void AdScreen::close() {
    adPlatformOf(world()).closeScreen();
}

void AdScreen::click() {
    adPlatformOf(world()).clickScreen();
}

void AdScreen::refresh() {
    refreshFullScreen();
    refreshBanners();
}

void AdScreen::refreshFullScreen() {
    AdPlatform& platform = adPlatformOf(world());
    const ScreenAd* ad = platform.onScreen();
    if (panel_) panel_->setActive(ad != nullptr);
    if (!ad) {
        // Forgetting the last house ad makes the next full-screen ad set its picture and caption
        // again, even if it uses the same house ad.
        shownHouseAd_ = -1;
        return;
    }
    // Picture and caption are fetched only when the house ad changes, while the rest below is
    // rewritten on every refresh.
    if (shownHouseAd_ != ad->houseAd && picture_) {
        shownHouseAd_ = ad->houseAd;
        picture_->sprite = platform.housePicture(ad->houseAd);
        if (caption_) caption_->text = platform.houseCaption(ad->houseAd);
    }
    const bool video = ad->ad->kind() == AdKind::RewardedVideo;
    if (network_)
        network_->text = ad->ad->network() + (video ? " · rewarded video" : " · interstitial");
    const float left = std::max(0.0f, ad->lengthSeconds - ad->elapsedSeconds);
    // Rounds up, so the count reaches 0 only when the time is really over. The small subtraction
    // absorbs float noise: 4.00005 s left shows 4, where a plain ceil would jump to 5.
    const int wholeLeft = static_cast<int>(std::ceil(left - 1e-4f));
    if (progress_) progress_->setActive(video);
    // A "video": the picture drifts slowly closer while it plays.
    if (picture_)
        if (auto* r = picture_->gameObject()->getComponent<RectTransform>()) {
            // Progress from 0 to 1, capped so the picture stops growing at the end. Interstitials
            // and zero-length videos stay at 0, which also avoids dividing by zero.
            const float t = video && ad->lengthSeconds > 0
                                ? std::min(1.0f, ad->elapsedSeconds / ad->lengthSeconds)
                                : 0.0f;
            // Scales from the base size each time rather than from the current one, so refreshing
            // twice in a frame adds nothing. Halfway through a video the factor is 1.04, giving
            // 998.4 by 561.6.
            r->sizeDelta = Vec2(960, 540) * (1 + 0.08f * t);
        }
    // A video of zero length counts as fully played and gets a full bar.
    if (video && fill_)
        fill_->setFillAmount(ad->lengthSeconds > 0 ? ad->elapsedSeconds / ad->lengthSeconds : 1);
    if (countdown_) {
        if (video)
            countdown_->text =
                ad->completed ? "Reward earned" : "Reward in " + std::to_string(wholeLeft) + " s";
        else
            countdown_->text = platform.canClose() ? "" : "Close in " + std::to_string(wholeLeft);
    }
    // For an interstitial the same test empties the countdown, so the button appears just as the
    // "Close in N" text goes away.
    if (close_) close_->setActive(platform.canClose());
    if (closeLabel_) closeLabel_->text = video && !ad->completed ? "SKIP" : "CLOSE";
}

// Returns the pooled object for a slot, creating missing ones up to that index. Objects are reused
// between refreshes, not destroyed. Needs banners_ to be set, which refreshBanners() checks first.
GameObject* AdScreen::bannerObject(int index) {
    while (static_cast<int>(bannerObjects_.size()) <= index) {
        const std::string name = "Banner" + std::to_string(bannerObjects_.size());
        GameObject* b = widget(*banners_, name.c_str(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {320, 50});
        panelImage(*b, {0.08f, 0.22f, 0.42f, 0.96f}, true);
        GameObject* thumb = widget(*b, "Picture", {0, 0.5f}, {0, 0.5f}, {4, 0}, {80, 42});
        panelImage(*thumb, kWhite, false)->preserveAspect = true;
        GameObject* text = stretched(*b, "Caption");
        label(*text, "", 18, kWhite, true);
        mark(*b, {1, 1}, {1, 1}, {-4, -4}, 0.6f);
        bannerObjects_.push_back(b);
    }
    return bannerObjects_[index].get();
}

void AdScreen::refreshBanners() {
    if (!banners_) return;
    AdPlatform& platform = adPlatformOf(world());
    // Keep banners off the driving screen: nothing of the HUD is ever under one.
    const bool driving = world().findWithTag("drvCanvas") != nullptr;
    // Counts the banners drawn so far and doubles as the next pool slot. Hidden banners take no
    // slot: with the second of three hidden, the first and third use slots 0 and 1.
    int used = 0;
    for (const auto& banner : platform.banners()) {
        if (!banner->visible() || driving) continue;
        GameObject* o = bannerObject(used);
        auto* r = o->getComponent<RectTransform>();
        using Edge = StandInBanner::Edge;
        Vec2 anchor{0.5f, 0};
        switch (banner->edge()) {
        case Edge::Top:
            anchor = {0.5f, 1};
            break;
        case Edge::Bottom:
            anchor = {0.5f, 0};
            break;
        case Edge::TopLeft:
            anchor = {0, 1};
            break;
        case Edge::TopRight:
            anchor = {1, 1};
            break;
        case Edge::BottomLeft:
            anchor = {0, 0};
            break;
        case Edge::BottomRight:
            anchor = {1, 0};
            break;
        case Edge::Center:
            anchor = {0.5f, 0.5f};
            break;
        }
        // Using the anchor as pivot too keeps the banner inside the screen: a top right banner
        // hangs from its own top right corner.
        r->pivot = anchor;
        // The offset moves a banner away from its edge: an offset of 20 becomes y = -20 at the top
        // and +20 at the bottom. A centred banner moves up.
        r->pin(anchor, {0, anchor.y == 1 ? -banner->offset() : banner->offset()}, banner->size());
        // House pictures and captions go by slot, not by banner, so a slot's sprite can stay once
        // it is set.
        if (auto* thumb = o->transform().find("Picture"))
            if (auto* img = thumb->gameObject().getComponent<Image>(); img && !img->sprite)
                img->sprite = platform.housePicture(used);
        if (auto* cap = o->transform().find("Caption"))
            if (auto* t = cap->gameObject().getComponent<Text>())
                t->text = platform.houseCaption(used);
        o->setActive(true);
        ++used;
    }
    // Hides the slots left over from an earlier refresh with more banners. While driving, `used`
    // stays 0 and the whole pool is hidden.
    for (std::size_t i = used; i < bannerObjects_.size(); ++i)
        if (auto* o = bannerObjects_[i].get()) o->setActive(false);
}

} // namespace engine::ads
