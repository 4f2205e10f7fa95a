// The offline ad networks' common ground: every stand-in SDK loads, shows and reports
// through this one service of the world, as a real network would toward its caller:
//   - a load takes real seconds (the plan's loadSeconds) and may fail (the plan's fill
//     rule; every load fails while the internet is unreachable);
//   - results come back through callbacks on the main loop, at the end of a later frame,
//     never inside the call that asked;
//   - a shown full-screen ad stays until the player closes it; a rewarded video reports
//     completed only when it ran to its end.
// While a full-screen ad covers the screen the game is suspended as a phone suspends an
// app behind another activity: game time and sound stand still (the time scale itself is
// not touched), and both go on where they were when the ad closes.
//
// Desktop and headless need nothing: the ads are ordinary widgets on a canvas of their
// own (AdScreen, the persistent object "AdOverlay"), drawn above every other canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/fill_plan.h"
#include "platform/core/world.h"

namespace engine {
class Texture;
}

namespace engine::ads {

class AdPlatform;
class AdScreen;

enum class AdKind { Interstitial, RewardedVideo };

/// Calls a callback through a copy of it: a handler may dispose the very ad (and with it
/// the slot) that is calling it, as the adapters do when an ad closes or fails.
template <class F, class... A> void fire(const F& slot, A&&... args) {
    F copy = slot;
    if (copy) copy(std::forward<A>(args)...);
}

/// What a stand-in ad reports back. Every slot may stay empty.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> impression;
    std::function<void()> clicked;
    /// A rewarded video ran to its end (before the player closed it).
    std::function<void()> completed;
    /// The player closed the ad; `finished` is true when a video had run to its end.
    std::function<void(bool finished)> closed;
};

/// One full-screen ad object of a stand-in network: load, show once, dispose.
class StandInAd : public std::enable_shared_from_this<StandInAd> {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Shown, Disposed };

    StandInAd(AdPlatform& platform, std::string network, AdKind kind);

    /// Starts a load; a load already under way is replaced (its result is dropped).
    void load();
    bool isLoaded() const { return state_ == State::Loaded; }
    bool isLoading() const { return state_ == State::Loading; }
    State state() const { return state_; }
    /// Puts a loaded ad on the screen; false when nothing is loaded or another ad is up.
    bool show();
    /// Drops the callbacks and any result still on its way.
    void dispose();

    const std::string& network() const { return network_; }
    AdKind kind() const { return kind_; }

    AdCallbacks callbacks;

  private:
    friend class AdPlatform;
    AdPlatform& platform_;
    std::string network_;
    AdKind kind_;
    State state_ = State::Idle;
    int ticket_ = 0;
};

/// A banner of a stand-in network, drawn at an edge of the screen once loaded and shown.
class StandInBanner : public std::enable_shared_from_this<StandInBanner> {
  public:
    enum class Edge { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

    StandInBanner(AdPlatform& platform, std::string network, Vec2 size, Edge edge);

    void load();
    bool isLoaded() const { return loaded_; }
    /// Visible once loaded (at once when already loaded).
    void show() { wantShown_ = true; }
    void setEdge(Edge edge) { edge_ = edge; }
    /// The banner's offset from its edge, reference pixels (downward from the top).
    void setOffset(float offset) { offset_ = offset; }
    void hide() { wantShown_ = false; }
    void dispose();
    bool disposed() const { return disposed_; }
    bool visible() const { return loaded_ && wantShown_ && !disposed_; }

    const std::string& network() const { return network_; }
    Vec2 size() const { return size_; }
    Edge edge() const { return edge_; }
    float offset() const { return offset_; }

    AdCallbacks callbacks;

  private:
    AdPlatform& platform_;
    std::string network_;
    Vec2 size_;
    Edge edge_;
    float offset_ = 0;
    bool loaded_ = false;
    bool wantShown_ = false;
    bool disposed_ = false;
    int ticket_ = 0;
};

/// What is on the screen right now.
struct ScreenAd {
    std::shared_ptr<StandInAd> ad;
    int houseAd = 0;
    float elapsedSeconds = 0;
    float lengthSeconds = 0; // close countdown (interstitial) or video length
    bool completed = false;  // a video ran to its end
};

class AdPlatform : public System {
  public:
    explicit AdPlatform(World& world);
    ~AdPlatform() override;

    World& world() { return world_; }

    /// Reads the plan from a data asset; on failure the plan is left as it was.
    bool loadPlan(const std::string& assetPath, std::string& error);
    void setPlan(FillPlan plan);
    const FillPlan& plan() const { return plan_; }
    /// Every network fills by the named mode of the plan from now on ("" = the plan's own
    /// rules); false with `error` for a mode the plan does not name.
    bool useMode(const std::string& mode, std::string& error);
    const std::string& mode() const { return mode_; }

    std::shared_ptr<StandInAd> newAd(const std::string& network, AdKind kind);
    std::shared_ptr<StandInBanner> newBanner(const std::string& network, Vec2 size,
                                             StandInBanner::Edge edge);

    /// Runs `fn` on the main loop once `seconds` of real time have passed: at the end of a
    /// frame, never inside the call that asked (a callback that asks again waits a frame).
    void later(float seconds, std::function<void()> fn);
    /// Decides the next load of `network` (and how long it takes).
    bool nextLoadFills(const std::string& network, std::string& whyNot);
    float loadSeconds(const std::string& network) const;
    /// Loads asked of `network` so far.
    int loadsOf(const std::string& network) const { return decider_.loadsOf(network); }

    /// The full-screen ad on the screen, or null.
    const ScreenAd* onScreen() const { return screen_.ad ? &screen_ : nullptr; }
    bool screenBusy() const { return screen_.ad != nullptr; }
    /// The player closes the ad on the screen. An interstitial can be closed once its
    /// countdown has run; a video at any time (early pays nothing). False when refused.
    bool closeScreen();
    /// The player taps the ad itself.
    void clickScreen();
    bool canClose() const;

    /// Banners alive (shown or not), for drawing.
    std::vector<std::shared_ptr<StandInBanner>> banners() const;
    /// The house-ad picture `index` (wraps); null when the plan names none or it is missing.
    std::shared_ptr<Texture> housePicture(int index);
    std::string houseCaption(int index) const;

    void frameEnd() override;

  private:
    friend class StandInAd;
    bool present(const std::shared_ptr<StandInAd>& ad);
    void suspendGame(bool suspended);
    AdScreen& ensureScreen();

    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };

    World& world_;
    FillPlan plan_;
    std::string mode_;
    FillDecider decider_;
    double clock_ = 0; // real seconds seen by this service
    std::uint64_t nextOrder_ = 0;
    std::vector<Pending> pending_;
    ScreenAd screen_;
    int nextHouseAd_ = 0;
    std::vector<std::weak_ptr<StandInBanner>> banners_;
};

/// The world's ad platform, added on first use. It fills nothing until a plan is loaded
/// (the game loads "data/ad_networks.json" at start-up).
AdPlatform& adPlatformOf(World& world);

} // namespace engine::ads
