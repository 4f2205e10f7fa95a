#include "platform/media/mesh.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <tuple>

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

bool isClosedSurface(const MeshPart& part) {
    if (part.indices.size() < 12) return false; // fewer than four triangles close nothing
    // Flat-shaded meshes repeat a corner once per face: weld corners by their exact place.
    std::map<std::array<std::uint32_t, 3>, std::uint32_t> places;
    std::vector<std::uint32_t> welded(part.vertices.size());
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        const Vec3 at = part.vertices[i].position + Vec3(0.0f); // -0 and +0 are one place
        std::array<std::uint32_t, 3> key;
        std::memcpy(key.data(), &at, sizeof(key));
        welded[i] = places.try_emplace(key, std::uint32_t(places.size())).first->second;
    }
    // Each edge as (low corner, high corner, whether it runs high to low).
    std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> edges;
    edges.reserve(part.indices.size());
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = welded[part.indices[t + std::size_t(e)]];
            const std::uint32_t b = welded[part.indices[t + std::size_t((e + 1) % 3)]];
            if (a == b) return false; // a degenerate triangle: not worth the risk
            edges.emplace_back(std::min(a, b), std::max(a, b), a > b);
        }
    }
    std::sort(edges.begin(), edges.end());
    // Closed and wound one way throughout: every edge is run once each way.
    if (edges.size() % 2) return false;
    for (std::size_t i = 0; i < edges.size(); i += 2) {
        const auto& [a0, b0, down0] = edges[i];
        const auto& [a1, b1, down1] = edges[i + 1];
        if (a0 != a1 || b0 != b1 || down0 == down1) return false;
        if (i + 2 < edges.size() && std::get<0>(edges[i + 2]) == a0 &&
            std::get<1>(edges[i + 2]) == b0)
            return false; // a third triangle on the same edge
    }
    return true;
}

std::size_t Mesh::triangleCount() const {
    std::size_t n = 0;
    for (const MeshPart& part : parts)
        n += part.indices.size() / 3;
    return n;
}

} // namespace engine
