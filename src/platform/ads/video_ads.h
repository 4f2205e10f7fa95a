// The video ad network as the mediation drives it: supported on this device or not,
// initialised with a game id and a test-mode flag, placements ready or not, shown
// plainly or with options whose result callback reports failed 0, skipped 1, finished 2.
// Once initialised the network keeps its placements loaded by itself.
#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace engine::ads {

enum class VideoAdResult { Failed = 0, Skipped = 1, Finished = 2 };

struct VideoAdShowOptions {
    std::function<void(VideoAdResult)> resultCallback;
};

class VideoAdsSdk {
  public:
    static constexpr const char* kDefaultPlacement = "video";

    virtual ~VideoAdsSdk() = default;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    /// "" asks about the default placement.
    virtual bool isReady(const std::string& placement = "") const = 0;
    virtual void show(const std::string& placement = "") = 0;
    virtual void show(const std::string& placement, const VideoAdShowOptions& options) = 0;
};

/// The world's video ad network (the offline stand-in).
VideoAdsSdk& videoAdsOf(World& world);

} // namespace engine::ads
