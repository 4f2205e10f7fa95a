// Graphics quality levels, by index (the settings screen stores the index). The best
// comes first, so a new player (stored index 0) starts on it; the desktop steps down
// from it on its own when the machine cannot hold a steady frame rate there.
//
// Desktop: read current() every frame: render at resolutionScale of the window size,
// draw the sun's shadow map (shadowMapSize texels, shadowDistance metres) only when
// `shadows`, cull beyond drawDistance metres, smooth edges with msaaSamples or, without
// extra samples, with one filtering pass over the finished picture (`filterEdges`); lay
// the solid meshes' depth before shading them (`depthPrepass`) where pixels cost more
// than corners. The side mirrors may see less far than the view and draw no more pixels
// than they cover on the screen (`mirrorDrawDistance`, `mirrorFitsScreen`).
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
    int shadowMapSize = 0;         // texels per side
    float shadowDistance = 0;      // metres from the camera
    int shadowSoftness = 1;        // samples per pixel for the soft edge
    bool filterEdges = false;      // smooth edges by filtering the picture (when no msaaSamples)
    bool depthPrepass = false;     // depth first, then each pixel shaded once
    float mirrorDrawDistance = 0;  // metres a side mirror shows; 0: as far as the view
    bool mirrorFitsScreen = false; // mirror pictures no bigger than they show on screen
};

class QualitySettings : public System {
  public:
    /// High, Medium and Low, in that order.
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
