// Graphics quality levels, by index (the settings screen stores the index).
//
// Desktop: read current() every frame: render at resolutionScale of the window size,
// draw shadows only when `shadows`, cull beyond drawDistance metres.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace engine {

struct QualityLevel {
    std::string name;
    float resolutionScale = 1; // fraction of the window's pixels, 0..1
    bool shadows = true;
    float drawDistance = 400; // metres
    int msaaSamples = 0;
};

class QualitySettings : public System {
  public:
    /// Low, Medium and High.
    QualitySettings();

    const std::vector<QualityLevel>& levels() const { return levels_; }
    std::vector<std::string> names() const;
    int level() const { return level_; }
    /// Indices outside the list are clamped (a stored setting from another version).
    void setLevel(int index);
    const QualityLevel& current() const { return levels_[level_]; }

  private:
    std::vector<QualityLevel> levels_;
    int level_;
};

/// The world's quality settings, added on first use.
QualitySettings& qualityOf(World& world);

} // namespace engine
