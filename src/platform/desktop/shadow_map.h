// The sun's shadow map: a depth picture of the world seen from the sun, fitted around the
// part of the camera's view near enough for shadows to show, so its texels go where the
// player looks.
#pragma once

#include "platform/core/math.h"

namespace engine {

/// Where the sun's depth picture looks this frame.
struct SunShadowFit {
    Mat4 lightViewProjection{1.0f};
    /// Metres covered by one texel of the map (the soft edge is a few texels wide).
    float texelMetres = 0;
    /// Texels of the map the view can look up, in whole texels: x, y, width, height. The
    /// sphere's square is wider than the view's slice of it; only this part is drawn.
    int usedX = 0, usedY = 0, usedWidth = 0, usedHeight = 0;
};

/// Fits an orthographic view along `sunDirection` (the way the light travels) around the
/// bounding sphere of the camera's view from its near plane to `shadowDistance` metres.
/// The sphere keeps the fit the same size however the camera turns, and its centre is
/// snapped to whole texels, so shadow edges hold still while the camera moves.
/// `casterReachMetres` extends the view toward the sun so that tall objects outside the
/// sphere still cast into it.
SunShadowFit fitSunShadow(const Mat4& cameraView, const Mat4& cameraProjection,
                          const Vec3& sunDirection, float shadowDistance, int mapSize,
                          float casterReachMetres = 150.0f);

/// A depth-only render target for the sun's view (DEPTH24, compared when sampled).
class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// (Re)allocates at `size` x `size` texels; false when the driver refused it.
    bool ensure(int size);
    /// Binds the target and clears the depth of the fit's used texels, which the caller's
    /// draws then keep to (a scissor left on); the caller sets the viewport to size().
    void begin(const SunShadowFit& fit) const;
    /// Ends the scissor begin() set.
    void end() const;
    unsigned texture() const { return depth_; }
    int size() const { return size_; }

  private:
    void release();
    unsigned fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

} // namespace engine
