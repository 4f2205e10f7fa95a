// Player input as the game reads it: named axes (throttle, brake, steer, handbrake,
// boost) and named keys. The desktop, the on-screen controls, scripts and bots all feed
// this one state.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Input {
  public:
    /// Axis value, held until changed; 0 for an axis never set.
    float axis(const std::string& name) const;
    void setAxis(const std::string& name, float value) { axes_[name] = value; }

    /// Key held down now.
    bool key(const std::string& name) const { return held_.count(name) > 0; }
    /// Key went down during the current frame.
    bool keyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool keyUp(const std::string& name) const { return up_.count(name) > 0; }
    /// A key event; it shows as keyDown/keyUp for the next frame that runs.
    void setKey(const std::string& name, bool down);

    /// Called by the frame loop: events queued since the last frame become this frame's.
    void beginFrame();

  private:
    std::map<std::string, float> axes_;
    std::set<std::string> held_, down_, up_, queuedDown_, queuedUp_;
};

} // namespace engine
