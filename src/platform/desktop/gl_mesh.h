// A triangle list uploaded to the GPU (position, normal, uv per vertex).
#pragma once

namespace engine {

struct MeshData;

class GlMesh {
  public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void upload(const MeshData& data);
    void draw() const;
    int vertexCount() const { return count_; }

  private:
    unsigned vao_ = 0, vbo_ = 0;
    int count_ = 0;
};

} // namespace engine
