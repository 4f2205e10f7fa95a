// Loading one Audience Network interstitial or rewarded video, as both of the game's
// wrappers of that network do it (the mediation's FBManager and the test panel's
// FacebookADS): a new ad object for the placement, registered with the wrapper's scene
// object, its callbacks logging the network's lines and keeping the wrapper's flags, then
// the load. The previous object is not disposed here: the network may still be closing it.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/audience_network.h"

namespace engine {
class Behaviour;
}

namespace game {

enum class AudienceAdKind { Interstitial, RewardedVideo };

/// The wrapper's fields for one kind of full-screen ad; they must outlive the ad object.
struct AudienceAdSlot {
    std::unique_ptr<engine::ads::AudienceFullScreenAd>& ad;
    bool& loaded; // an ad has loaded and not been shown yet
    bool& closed; // the last ad was closed by the player
    /// Kept true while a load is under way, when the wrapper wants to know (may be null).
    bool* loading = nullptr;
    /// A failed load clears `loaded` (FBManager) or leaves it as it was (FacebookADS).
    bool failureClearsLoaded = true;
    /// A closed ad is disposed at once.
    bool disposeOnClose = true;
};

void loadAudienceAd(AudienceAdKind kind, const std::string& placement, engine::Behaviour& owner,
                    const AudienceAdSlot& slot);

} // namespace game
