// Triangle geometry read from a model file, kept on the CPU: the desktop renderer
// uploads it on first draw, the headless game never does.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"

namespace engine {

struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;          // v = 0 at the top of the picture
    Vec4 color{1.0f}; // the vertex colour, multiplied into the material's
};

/// The triangles of one material.
struct MeshPart {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
    int material = 0;                   // index into the renderer's `materials`
    /// Every edge is shared by exactly two triangles wound alike, so the inside is never seen and
    /// back faces can be skipped. Open surfaces (leaves, signs, awnings) are drawn from
    /// both sides.
    bool closed = false;
};

/// Whether the triangles of `part` enclose a volume, wound one way: each edge, with
/// vertices at the same place counted as one, belongs to exactly two triangles that run
/// it in opposite directions.
bool isClosedSurface(const MeshPart& part);

class Mesh : public Asset {
  public:
    std::vector<MeshPart> parts;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};

    /// Widens the bounds to hold every vertex of every part.
    void computeBounds();
    std::size_t triangleCount() const;
};

} // namespace engine
