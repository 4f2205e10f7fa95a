// Draws the meshes that came from model files (MeshRenderers with a `mesh`): each mesh
// part is uploaded once, and every copy of a part with the same picture and face culling
// is drawn in one instanced call, so a county of repeated trees, lamps and houses costs a
// few dozen calls. Uses the renderer's mesh and depth programs and its per-copy layout
// (gl_mesh.h), plus the vertex colour at attribute 12, so models are lit, shadowed and
// fogged exactly like the primitive shapes.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_mesh.h"

namespace engine {

class GlProgram;
class Mesh;
class MeshRenderer;
class TextureCache;
class World;

/// The attribute the mesh program reads vertex colours from.
constexpr unsigned kVertexColorAttribute = 12;

/// What one frame's gather looks at.
struct ModelView {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    float drawDistance = 400;
    /// The sun's shadow-map projection; null when nothing casts this frame.
    const Mat4* lightViewProjection = nullptr;
    /// Metres from the camera beyond which no pixel takes a sun shadow (0: shadows reach
    /// everything drawn).
    float shadowReach = 0;
};

class ModelDrawer {
  public:
    explicit ModelDrawer(TextureCache& textures) : textures_(textures) {}
    ~ModelDrawer();
    ModelDrawer(const ModelDrawer&) = delete;
    ModelDrawer& operator=(const ModelDrawer&) = delete;

    /// Copies read their per-copy data from `instanceBuffer` (the renderer's).
    void init(unsigned instanceBuffer);

    /// Collects the model meshes near enough and in view, and the solid ones in the sun's
    /// view that cast shadows.
    void gather(World& world, const ModelView& view);
    /// Draw calls of the casters into the bound shadow map; the depth program is in use.
    int drawShadowCasters();
    /// Draw calls of the solid parts; the mesh program is in use. With `shadowTaps` of 0
    /// or more (only where the depth is already laid, so the order of calls cannot change
    /// which surface shows), parts wholly beyond the view's `shadowReach` are drawn in
    /// calls of their own without the shadow map's taps, the rest with `shadowTaps`.
    int drawOpaque(GlProgram& program, int shadowTaps = -1);
    /// The solid parts' depth alone (no colour); the depth program is in use.
    int drawOpaqueDepth();
    /// See-through parts (glass), after everything solid, blending set by the caller.
    int drawTransparent(GlProgram& program);

    int copiesDrawn() const { return copies_; }
    int copiesCulled() const { return culled_; }
    int copiesCast() const { return cast_; }

  private:
    struct GpuPart {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        bool closed = false;
    };
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        std::vector<GpuPart> parts;
    };
    /// One part of one copy; items with the same part, culling and picture share a call.
    struct Item {
        const GpuPart* part;
        bool cull;
        unsigned texture;
        float distance; // of the copy's centre from the camera
        MeshInstance instance;
        bool beyondShadows = false; // all of it further than the shadows reach
    };
    GpuMesh& upload(const std::shared_ptr<Mesh>& mesh);
    int drawItems(GlProgram* program, std::vector<Item>& items, bool farFirst = false,
                  int shadowTaps = -1);
    void drawPart(const GpuPart& part, const MeshInstance* copies, std::size_t count) const;

    TextureCache& textures_;
    unsigned instanceBuffer_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    // Kept from frame to frame so a steady frame allocates nothing.
    std::vector<MeshRenderer*> renderers_; ///< kept so a frame's look-up allocates nothing
    std::vector<Item> opaque_, transparent_, casters_;
    std::vector<MeshInstance> instances_;
    int copies_ = 0, culled_ = 0, cast_ = 0;
};

} // namespace engine
