// Draws the active camera's view of the world: sky, primitive meshes with their
// materials under one sun, planar shadows, fog, particles.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/desktop/gl_mesh.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/model_drawer.h"
#include "platform/desktop/particle_renderer.h"
#include "platform/desktop/render_target.h"

namespace engine {

class TextureCache;
class World;

/// What the quality level asks of the 3D view.
struct RenderQuality {
    float resolutionScale = 1; // fraction of the window's pixels per axis
    bool shadows = true;
    float drawDistanceMetres = 400;
    int roundSegments = 16; // sides of cylinders and spheres
    int msaaSamples = 0;    // samples per pixel for smooth edges; 0 draws plain pixels
};

struct RenderStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadowsDrawn = 0;
    int particles = 0;
    int modelsDrawn = 0; // meshes from model files
    int modelsCulled = 0;
    int drawCalls = 0; // of meshes and their shadows
    bool hadCamera = false;
};

class GlRenderer {
  public:
    explicit GlRenderer(TextureCache& textures) : textures_(textures), models_(textures) {}
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds shaders and meshes; false with a message when the driver refuses them.
    bool init(std::string& error);
    void setQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }

    /// Draws the view into framebuffer 0 of `width` x `height` pixels. With no active
    /// camera the screen shows only the sky colour.
    void draw(World& world, int width, int height);
    const RenderStats& stats() const { return stats_; }

  private:
    struct Environment;
    void drawScene(World& world, int width, int height);
    void buildMeshes();

    TextureCache& textures_;
    RenderQuality quality_;
    RenderStats stats_;
    GlProgram meshProgram_;
    GlProgram skyProgram_;
    std::array<GlMesh, 6> meshes_;
    int builtSegments_ = 0;
    unsigned emptyVao_ = 0;
    unsigned instanceBuffer_ = 0; // per-copy data of the mesh being drawn
    RenderTarget lowRes_;
    RenderTarget multisampled_;
    ParticleRenderer particles_;
    ModelDrawer models_;
};

/// Screen-space culling helper: whether a sphere lies (partly) inside the frustum of a
/// view-projection matrix.
bool sphereInFrustum(const Mat4& viewProjection, const Vec3& centre, float radius);

} // namespace engine
