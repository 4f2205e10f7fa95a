/*
 * Builds a new full-screen ad for a wrapper's slot, attaches callbacks that log and update the
 * wrapper's flags, and starts the load. Both ad kinds share this path and differ in the factory
 * call, the log lines and the two reward callbacks.
 */
#include "ads/audience_full_screen.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace game {

namespace {

// The log texts of one ad kind. `failed` ends in a colon and a space because the error message is
// appended to it.
struct AudienceLines {
    const char* loaded;
    const char* failed;
    const char* impression;
    const char* clicked;
    const char* closed;
    const char* destroyedUnclosed;
    const char* shouldResume;
};

constexpr AudienceLines kInterstitialLines = {
    "Interstitial ad loaded.",
    "Interstitial ad failed to load with error: ",
    "Interstitial ad logged impression.",
    "Interstitial ad clicked.",
    "Interstitial ad did close.",
    "Interstitial activity destroyed without being closed first.",
    "Game should resume."};

constexpr AudienceLines kRewardedLines = {
    "RewardedVideo ad loaded.",
    "RewardedVideo ad failed to load with error: ",
    "RewardedVideo ad logged impression.",
    "RewardedVideo ad clicked.",
    "Rewarded video ad did close.",
    "Rewarded video activity destroyed without being closed first.",
    "Game should resume. User should not get a reward."};

} // namespace

void loadAudienceAd(AudienceAdKind kind, const std::string& placement, engine::Behaviour& owner,
                    const AudienceAdSlot& slot) {
    const bool rewarded = kind == AudienceAdKind::RewardedVideo;
    const AudienceLines lines = rewarded ? kRewardedLines : kInterstitialLines;
    auto& network = engine::ads::audienceNetworkOf(owner.world());
    // Assigning to the slot releases the wrapper's previous ad object, so nothing may still use a
    // pointer to it.
    slot.ad = rewarded ? network.newRewardedVideo(placement) : network.newInterstitial(placement);
    slot.ad->registerForAdInteraction(owner.gameObject());

    // The callbacks outlive this call: they hold the wrapper's fields, never the slot.
    engine::Log& l = owner.log();
    // Pointers to the wrapper's own fields are taken because `slot` may be a temporary of the
    // caller, while the fields stay in place.
    bool* loaded = &slot.loaded;
    bool* closed = &slot.closed;
    bool* loading = slot.loading;
    auto* held = &slot.ad;
    auto& c = slot.ad->callbacks;
    // Clearing `closed` here matters to activityDestroyed, which uses it to tell whether this ad
    // was closed.
    c.didLoad = [&l, lines, loaded, closed, loading] {
        l.info(lines.loaded);
        *loaded = true;
        *closed = false;
        if (loading) *loading = false;
    };
    // The choice is copied into the callback, since the slot may be gone when the error arrives.
    c.didFailWithError = [&l, lines, loaded, loading,
                          clears = slot.failureClearsLoaded](const std::string& error) {
        l.info(lines.failed + error);
        if (clears) *loaded = false;
        if (loading) *loading = false;
    };
    c.willLogImpression = [&l, lines] { l.info(lines.impression); };
    c.didClick = [&l, lines] { l.info(lines.clicked); };
    if (rewarded) {
        // The server's word on the reward is logged only: this network pays nothing.
        c.didSucceed = [&l] { l.info("Rewarded video ad validated by server"); };
        c.didFail = [&l] { l.info("Rewarded video ad not validated, or no response from server"); };
    }
    c.didClose = [&l, lines, closed, held, dispose = slot.disposeOnClose] {
        l.info(lines.closed);
        *closed = true;
        // Disposes the ad but keeps the object in the slot; the next load replaces it.
        if (dispose && *held) (*held)->dispose();
    };
    c.activityDestroyed = [&l, lines, closed] {
        // After a normal close there is nothing to report; the lines below are for an activity
        // that ended without one.
        if (*closed) return;
        l.info(lines.destroyedUnclosed);
        l.info(lines.shouldResume);
    };
    // Set before loadAd, so a callback that arrives during the call has the last word on the flag.
    if (loading) *loading = true;
    slot.ad->loadAd();
}

} // namespace game
