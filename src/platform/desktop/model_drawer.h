// Draws the meshes that came from model files (MeshRenderers with a `mesh`): each mesh
// part is uploaded once, and every copy of a part with the same picture in view is drawn
// in one instanced call, so a county of repeated trees, lamps and houses costs a few
// dozen calls. Uses the renderer's mesh program and its per-copy layout (gl_mesh.h),
// plus the vertex colour at attribute 12.
#pragma once

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_mesh.h"

namespace engine {

class GlProgram;
class Mesh;
class TextureCache;
class World;

/// The attribute the mesh program reads vertex colours from.
constexpr unsigned kVertexColorAttribute = 12;

class ModelDrawer {
  public:
    explicit ModelDrawer(TextureCache& textures) : textures_(textures) {}
    ~ModelDrawer();
    ModelDrawer(const ModelDrawer&) = delete;
    ModelDrawer& operator=(const ModelDrawer&) = delete;

    /// Copies read their per-copy data from `instanceBuffer` (the renderer's).
    void init(unsigned instanceBuffer) { instanceBuffer_ = instanceBuffer; }

    /// Collects the model meshes near enough and in view into batches.
    void gather(World& world, const Mat4& viewProj, const Vec3& cameraPosition, float drawDistance);
    /// Draw calls of the last gather's solid parts; the program is in use.
    int drawOpaque(GlProgram& program);
    /// See-through parts (glass), after everything solid, blending set by the caller.
    int drawTransparent(GlProgram& program);
    /// The solid copies once more with `flatten` applied (planar shadows), untextured.
    int drawFlattened(const Mat4& flatten);

    int copiesDrawn() const { return copies_; }
    int copiesCulled() const { return culled_; }

  private:
    struct GpuPart {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
    };
    struct GpuMesh {
        std::weak_ptr<Mesh> source;
        std::vector<GpuPart> parts;
    };
    struct Batch {
        const GpuPart* part;
        unsigned texture;
        std::vector<MeshInstance> copies;
        bool castShadows = true;
    };
    GpuMesh& upload(const std::shared_ptr<Mesh>& mesh);
    int drawBatches(GlProgram& program, std::vector<Batch>& batches);
    void drawPart(const GpuPart& part, const std::vector<MeshInstance>& copies) const;

    TextureCache& textures_;
    unsigned instanceBuffer_ = 0;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::vector<Batch> opaque_, transparent_;
    int copies_ = 0, culled_ = 0;
};

} // namespace engine
