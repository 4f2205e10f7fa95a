#include "platform/media/mesh.h"

namespace engine {

void Mesh::computeBounds() {
    bool first = true;
    for (const MeshPart& part : parts) {
        for (const ModelVertex& v : part.vertices) {
            boundsMin = first ? v.position : glm::min(boundsMin, v.position);
            boundsMax = first ? v.position : glm::max(boundsMax, v.position);
            first = false;
        }
    }
    if (first) boundsMin = boundsMax = Vec3(0.0f);
}

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const MeshPart& part : parts)
        n += part.indices.size() / 3;
    return n;
}

} // namespace engine
