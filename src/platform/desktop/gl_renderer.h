// Draws the active camera's view of the world: a sky with the sun and clouds, primitive
// meshes and model meshes with their materials under the sun with shadow maps and
// hemisphere ambient light, distance fog, particles; edges smoothed by extra samples or by
// filtering the finished picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_mesh.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/mirror_pass.h"
#include "platform/desktop/model_drawer.h"
#include "platform/desktop/particle_renderer.h"
#include "platform/desktop/render_target.h"
#include "platform/desktop/shadow_map.h"

namespace engine {

struct CameraView;
class MeshRenderer;
class TextureCache;
class World;

/// What the quality level asks of the 3D view.
struct RenderQuality {
    float resolutionScale = 1; // fraction of the window's pixels per axis
    bool shadows = true;
    float drawDistanceMetres = 400;
    int roundSegments = 16; // sides of cylinders and spheres
    int msaaSamples = 0;    // samples per pixel for smooth edges; 0 draws plain pixels
    int shadowMapSize = 2048;
    float shadowDistanceMetres = 80;    // shadows show this far from the camera
    int shadowTaps = 8;                 // samples per pixel for the soft edge (1 to 8)
    bool filterEdges = false;           // without msaaSamples: smooth edges in a last pass
    bool depthPrepass = false;          // lay the solid meshes' depth before shading them
    float mirrorDrawDistanceMetres = 0; // how far a side mirror sees; 0: as the view
    bool mirrorFitsScreen = false;      // mirror pictures at most their size on the screen
};

struct RenderStats {
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadowsDrawn = 0; // meshes drawn into the sun's shadow map
    int particles = 0;
    int drawCalls = 0;
    int modelsDrawn = 0; // of the meshes drawn, those from model files
    int modelsCulled = 0;
    bool hadCamera = false;
    int mirrorsRedrawn = 0; // side-mirror pictures drawn afresh this frame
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
    /// Draws the world as seen by `view` (no sun shadows) into `framebuffer`, for the
    /// side mirrors' pictures.
    void drawView(World& world, const CameraView& view, unsigned framebuffer, int width,
                  int height);

  private:
    struct Environment;
    /// One mesh to draw this frame, with the key its batch is sorted by.
    struct DrawItem {
        const MeshRenderer* renderer;
        Mat4 model;
        float distance;
        int shape;
        bool cull; // a closed shape seen from outside: its back faces are skipped
        unsigned texture;
        bool beyondShadows; // all of it further than the sun's shadows reach
    };
    void drawScene(World& world, int width, int height);
    void drawShadowMap(const SunShadowFit& fit);
    /// The solid primitives; unshaded: depth only, with the depth program in use. With
    /// `shadowTaps` of 0 or more (only after the depth pass, when the order of calls no
    /// longer picks which surface shows) the meshes wholly beyond the shadows' reach are
    /// drawn in calls of their own that skip the shadow map.
    void drawOpaque(bool shaded, int shadowTaps = -1);
    void drawTransparent();
    void drawModelGlass();
    void buildMeshes();
    MeshInstance instanceOf(const DrawItem& item) const;

    TextureCache& textures_;
    RenderQuality quality_;
    RenderStats stats_;
    GlProgram meshProgram_;
    GlProgram depthProgram_;
    GlProgram skyProgram_;
    GlProgram edgeFilter_;
    std::array<GlMesh, 6> meshes_;
    int builtSegments_ = 0;
    unsigned emptyVao_ = 0;
    unsigned instanceBuffer_ = 0;  // per-copy data of the mesh being drawn
    unsigned viewFramebuffer_ = 0; // where this frame's view is drawn
    RenderTarget lowRes_;
    RenderTarget multisampled_;
    ShadowMap shadowMap_;
    ParticleRenderer particles_;
    MirrorPass mirrors_;
    const CameraView* forcedView_ = nullptr; // a mirror's view instead of the camera's
    float cloudClock_ = 0;                   // seconds of game time, for the drifting clouds
    // Kept from frame to frame so a steady frame allocates nothing.
    std::vector<MeshRenderer*> meshRenderers_; ///< kept so a frame's look-up allocates nothing
    std::vector<DrawItem> opaque_, transparent_, casters_;
    std::vector<MeshInstance> instances_;
    ModelDrawer models_;
};

/// Screen-space culling helper: whether a sphere lies (partly) inside the frustum of a
/// view-projection matrix.
bool sphereInFrustum(const Mat4& viewProjection, const Vec3& centre, float radius);

/// Whether a mesh of this shape is closed, so its inside is never seen.
bool isClosedShape(int primitiveShape);

} // namespace engine
