/*
 * Simulates ad networks on one queue of timed callbacks. A load draws its fill result immediately
 * but delivers it through later(), and frameEnd advances a real-time clock and runs whatever has
 * come due. Showing an ad puts it into screen_, the single full-screen slot, and suspends the game
 * until closeScreen empties it. Queued callbacks hold weak pointers, so an object nobody holds any
 * longer hears nothing. Ads and banners keep a reference to the platform and must not outlive it.
 */
#include "platform/ads/ad_platform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/ads/ad_screen.h"
#include "platform/core/text_file.h"
#include "platform/media/mixer.h"
#include "platform/media/texture.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"

namespace engine::ads {

// ---- StandInAd

StandInAd::StandInAd(AdPlatform& platform, std::string network, AdKind kind)
    : platform_(platform), network_(std::move(network)), kind_(kind) {}

// Reloading an ad that is already loaded gives up that ad: the state returns to Loading and show()
// refuses until the new result arrives.
void StandInAd::load() {
    if (state_ == State::Disposed || state_ == State::Showing) return;
    state_ = State::Loading;
    // Tells a replaced load from the current one. After two quick calls the tickets are 1 and 2;
    // the first result finds 2 on the ad and is dropped.
    const int ticket = ++ticket_;
    std::string whyNot;
    // Decided now rather than on delivery, so losing the connection during the wait does not
    // change the result.
    const bool fills = platform_.nextLoadFills(network_, whyNot);
    std::weak_ptr<StandInAd> self = weak_from_this();
    platform_.later(platform_.loadSeconds(network_), [self, ticket, fills, whyNot] {
        auto ad = self.lock();
        if (!ad || ad->ticket_ != ticket || ad->state_ != State::Loading) return;
        // The state changes before the callback runs, so a loaded handler can call show() directly
        // and a failure handler can call load() again.
        ad->state_ = fills ? State::Loaded : State::Idle;
        if (fills)
            fire(ad->callbacks.loaded);
        else
            fire(ad->callbacks.failedToLoad, whyNot);
    });
}

bool StandInAd::show() {
    if (state_ != State::Loaded || platform_.screenBusy()) return false;
    return platform_.present(shared_from_this());
}

void StandInAd::dispose() {
    if (state_ == State::Showing) return; // the screen lets go of it when it closes
    state_ = State::Disposed;
    // A result already queued may still find this object alive, but its slots are now empty and
    // firing them does nothing. Disposing before a queued closed report runs therefore drops that
    // report too.
    callbacks = {};
}

// ---- StandInBanner

StandInBanner::StandInBanner(AdPlatform& platform, std::string network, Vec2 size, Edge edge)
    : platform_(platform), network_(std::move(network)), size_(size), edge_(edge) {}

// loaded_ keeps its value while a new load runs, so a visible banner stays up during a reload and
// disappears only if that load fails.
void StandInBanner::load() {
    if (disposed_) return;
    const int ticket = ++ticket_;
    std::string whyNot;
    const bool fills = platform_.nextLoadFills(network_, whyNot);
    std::weak_ptr<StandInBanner> self = weak_from_this();
    platform_.later(platform_.loadSeconds(network_), [self, ticket, fills, whyNot] {
        auto b = self.lock();
        if (!b || b->disposed_ || b->ticket_ != ticket) return;
        b->loaded_ = fills;
        if (fills) {
            // The locked pointer keeps the banner alive across both calls. If the loaded handler
            // disposes it, the impression slot is empty by the next line.
            fire(b->callbacks.loaded);
            fire(b->callbacks.impression);
        } else {
            fire(b->callbacks.failedToLoad, whyNot);
        }
    });
}

void StandInBanner::dispose() {
    disposed_ = true;
    loaded_ = false;
    callbacks = {};
}

// ---- AdPlatform

AdPlatform::AdPlatform(World& world) : world_(world) {
    // Until a plan is loaded no network fills, as on a machine with no ad service.
    plan_.fallback.kind = FillRule::Kind::Never;
}

AdPlatform::~AdPlatform() = default;

bool AdPlatform::loadPlan(const std::string& assetPath, std::string& error) {
    std::string text;
    if (!readTextFile(world_.assets().fullPath(assetPath), text)) {
        error = assetPath + ": cannot be read";
        return false;
    }
    // The last argument turns exceptions off; malformed text gives a discarded value instead,
    // tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = assetPath + ": not valid JSON";
        return false;
    }
    FillPlan plan;
    if (!parseFillPlan(j, plan, error)) {
        error = assetPath + ": " + error;
        return false;
    }
    setPlan(std::move(plan));
    return true;
}

void AdPlatform::setPlan(FillPlan plan) {
    plan_ = std::move(plan);
    // A fresh decider starts from the plan's seed, so setting a plan also drops the load counts
    // kept so far.
    decider_ = FillDecider(plan_.seed);
}

bool AdPlatform::useMode(const std::string& mode, std::string& error) {
    // Unknown names are refused here because nextLoadFills looks the mode up with at(), which
    // throws on a missing key.
    if (!mode.empty() && !plan_.modes.count(mode)) {
        error = "no ad fill mode '" + mode + "'";
        return false;
    }
    mode_ = mode;
    return true;
}

std::shared_ptr<StandInAd> AdPlatform::newAd(const std::string& network, AdKind kind) {
    // The overlay is up from the first ad object on, so it can be looked at before any
    // ad has been shown.
    ensureScreen();
    return std::make_shared<StandInAd>(*this, network, kind);
}

std::shared_ptr<StandInBanner> AdPlatform::newBanner(const std::string& network, Vec2 size,
                                                     StandInBanner::Edge edge) {
    auto b = std::make_shared<StandInBanner>(*this, network, size, edge);
    // The list holds weak pointers only, so the caller owns the banner. Entries whose banner is
    // gone are cleared out whenever a new one is made.
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(b);
    ensureScreen();
    return b;
}

void AdPlatform::later(float seconds, std::function<void()> fn) {
    // Negative delays count as 0. At clock 10, a delay of 1.5 is due at 11.5; the running order
    // number separates entries due at the same moment.
    pending_.push_back({clock_ + std::max(0.0f, seconds), nextOrder_++, std::move(fn)});
}

bool AdPlatform::nextLoadFills(const std::string& network, std::string& whyNot) {
    if (!servicesOf(world_).internetReachable()) {
        whyNot = "network unreachable";
        // Counted all the same: a network that never reached its server has not filled.
        decider_.nextLoadFills(network, FillRule{FillRule::Kind::Never});
        return false;
    }
    // An active mode applies its single rule to every network in place of the per-network rules.
    const FillRule& rule = mode_.empty() ? plan_.ruleFor(network) : plan_.modes.at(mode_);
    if (decider_.nextLoadFills(network, rule)) return true;
    whyNot = "no fill";
    return false;
}

float AdPlatform::loadSeconds(const std::string& network) const {
    // A mode changes whether a network fills, not how long it takes to answer.
    return plan_.ruleFor(network).loadSeconds;
}

bool AdPlatform::present(const std::shared_ptr<StandInAd>& ad) {
    ensureScreen();
    screen_ = {};
    screen_.ad = ad;
    screen_.houseAd = nextHouseAd_++;
    screen_.lengthSeconds =
        ad->kind() == AdKind::RewardedVideo ? plan_.videoSeconds : plan_.interstitialCloseSeconds;
    ad->state_ = StandInAd::State::Showing;
    suspendGame(true);
    std::weak_ptr<StandInAd> self = ad;
    // A video may be closed before this runs. The ad is then no longer Showing, so opened and
    // impression are skipped while closed is still reported.
    later(0, [self] {
        auto a = self.lock();
        if (!a || a->state_ != StandInAd::State::Showing) return;
        fire(a->callbacks.opened);
        fire(a->callbacks.impression);
    });
    ensureScreen().refresh();
    world_.log().info("ad on screen: " + ad->network() +
                      (ad->kind() == AdKind::RewardedVideo ? " rewarded video" : " interstitial"));
    return true;
}

bool AdPlatform::canClose() const {
    if (!screen_.ad) return false;
    // With a length of 5, an interstitial refuses to close at 4.9 seconds and agrees from 5 on.
    return screen_.ad->kind() == AdKind::RewardedVideo ||
           screen_.elapsedSeconds >= screen_.lengthSeconds;
}

bool AdPlatform::closeScreen() {
    if (!canClose()) return false;
    // Both values are taken out before screen_ is cleared, since clearing it resets completed and
    // releases the platform's hold on the ad.
    auto ad = screen_.ad;
    const bool finished = screen_.completed;
    screen_ = {};
    // Shown is not Loaded, so the same object needs another load() before it can be shown again.
    ad->state_ = StandInAd::State::Shown;
    suspendGame(false);
    ensureScreen().refresh();
    world_.log().info("ad closed: " + ad->network() + (finished ? " (watched to the end)" : ""));
    std::weak_ptr<StandInAd> self = ad;
    later(0, [self, finished] {
        auto a = self.lock();
        if (a) fire(a->callbacks.closed, finished);
    });
    return true;
}

// A tap only reports: the ad stays up and its countdown or video keeps running.
void AdPlatform::clickScreen() {
    if (!screen_.ad) return;
    std::weak_ptr<StandInAd> self = screen_.ad;
    later(0, [self] {
        auto a = self.lock();
        if (a) fire(a->callbacks.clicked);
    });
}

// Returns owning pointers, so the banners cannot vanish while the caller works through the list.
std::vector<std::shared_ptr<StandInBanner>> AdPlatform::banners() const {
    std::vector<std::shared_ptr<StandInBanner>> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && !b->disposed()) out.push_back(b);
    return out;
}

std::shared_ptr<Texture> AdPlatform::housePicture(int index) {
    if (plan_.houseAds.empty()) return nullptr;
    // Wraps around the list: with three house ads, index 5 gives entry 2. The empty check above
    // also prevents a division by zero.
    const auto& h = plan_.houseAds[static_cast<std::size_t>(index) % plan_.houseAds.size()];
    std::string error;
    auto t = world_.assets().load<Texture>(h.picture, &error);
    if (!t) world_.log().warning("house ad picture: " + error);
    return t;
}

std::string AdPlatform::houseCaption(int index) const {
    if (plan_.houseAds.empty()) return "HAULROAD";
    return plan_.houseAds[static_cast<std::size_t>(index) % plan_.houseAds.size()].caption;
}

void AdPlatform::suspendGame(bool suspended) {
    world_.time().setSuspended(suspended);
    mixerOf(world_).setSuspended(suspended);
    // Fingers on the driving controls when the ad came up are let go.
    if (suspended) uiSystem(world_).cancelAll();
}

AdScreen& AdPlatform::ensureScreen() {
    // Searched for on each call rather than remembered, so an overlay that has been destroyed is
    // noticed and rebuilt.
    if (AdScreen* s = world_.findObjectOfType<AdScreen>(true)) return *s;
    GameObject* root = world_.createObject("AdOverlay");
    world_.dontDestroyOnLoad(root);
    return *AdScreen::build(*root);
}

void AdPlatform::frameEnd() {
    // Unscaled time, because game time stands still behind a full-screen ad and would freeze both
    // its countdown and the queue.
    clock_ += world_.time().unscaledDeltaTime();
    // The overlay is the only way to close an ad: should it ever go, a new one comes up
    // rather than leaving the game suspended behind nothing.
    if (screen_.ad) ensureScreen();
    if (screen_.ad) {
        screen_.elapsedSeconds += world_.time().unscaledDeltaTime();
        if (screen_.ad->kind() == AdKind::RewardedVideo && !screen_.completed &&
            screen_.elapsedSeconds >= screen_.lengthSeconds) {
            // Set once per showing, so completed is queued a single time. It is queued before the
            // due entries are collected below and so runs in this same call, ahead of a closed
            // report queued afterwards.
            screen_.completed = true;
            std::weak_ptr<StandInAd> self = screen_.ad;
            later(0, [self] {
                auto a = self.lock();
                if (a) fire(a->callbacks.completed);
            });
        }
    }
    if (screen_.ad) ensureScreen().refresh();
    // Results due now, in the order they were asked for; callbacks may queue more, which
    // wait for a later frame.
    std::vector<Pending> due;
    // Due entries leave pending_ before any of them runs: a callback that calls later() appends to
    // pending_, which could invalidate an iterator still walking it.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance lets an entry run on time despite floating-point rounding in the
        // summed clock.
        if (it->due <= clock_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Earlier due time first, then order of asking: entries due at 11.5 with orders 7 and 8 run in
    // that sequence, after one due at 11.2 with order 9.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due)
        p.fn();
}

AdPlatform& adPlatformOf(World& world) {
    if (auto* p = world.system<AdPlatform>()) return *p;
    return world.addSystem<AdPlatform>(world);
}

} // namespace engine::ads
