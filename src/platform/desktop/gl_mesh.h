// A triangle list uploaded to the GPU (position, normal, uv per vertex), drawn many times
// at once with per-copy data from an instance buffer.
#pragma once

#include <span>

#include "platform/core/math.h"

namespace engine {

struct MeshData;

/// What changes from one drawn copy of a mesh to the next.
struct MeshInstance {
    Mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    Vec4 color{1.0f};
    Vec2 glossEmission{0.0f}; // the material's "glossiness" and "emission" floats
};

/// Points the bound vertex array's attributes 3-11 at the MeshInstance records of
/// `instanceBuffer`, one record per drawn copy: the model matrix (3-6), the normal
/// matrix (7-9), colour (10) and the material floats (11). Every instanced vertex array
/// shares this layout, so the scene shaders read any of them alike.
void bindInstanceAttributes(unsigned instanceBuffer);

class GlMesh {
  public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Uploads the vertices; copies read their data from `instanceBuffer` (a GL buffer of
    /// MeshInstance records, filled by drawInstances).
    void upload(const MeshData& data, unsigned instanceBuffer);
    /// Draws one copy per instance (one draw call).
    void drawInstances(std::span<const MeshInstance> instances) const;
    int vertexCount() const { return count_; }

  private:
    unsigned vao_ = 0, vbo_ = 0, instanceBuffer_ = 0;
    int count_ = 0;
};

} // namespace engine
