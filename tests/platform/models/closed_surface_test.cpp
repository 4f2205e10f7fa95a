// Which model parts enclose a volume: only those may have their back faces skipped, so a
// wrong answer either wastes work or, worse, leaves holes where a leaf or sign is seen
// from behind.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/media/mesh.h"

using namespace engine;

namespace {

/// A unit cube with four corners of its own per face (as flat shading writes it), without
/// the faces whose bit is set in `missing`, with face `twice` written twice and face
/// `turned` wound against the others.
MeshPart cube(unsigned missing = 0, int twice = -1, int turned = -1) {
    MeshPart part;
    for (int face = 0; face < 6; ++face) {
        if (missing & (1u << face)) continue;
        const int axis = face / 2, u = (axis + 1) % 3, v = (axis + 2) % 3;
        const float side = face % 2 ? 0.5f : -0.5f;
        for (int copy = 0; copy < (face == twice ? 2 : 1); ++copy) {
            const auto first = std::uint32_t(part.vertices.size());
            for (auto [a, b] :
                 {std::array{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
                ModelVertex vertex;
                vertex.position[axis] = side;
                vertex.position[u] = a;
                vertex.position[v] = b;
                part.vertices.push_back(vertex);
            }
            // Wound one way, like the faces round it, unless this is the face `turned`.
            const bool flip = (side < 0) != (face == turned);
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                part.indices.push_back(first + (flip ? (4 - i) % 4 : i));
        }
    }
    return part;
}

TEST(ClosedSurface, OnlyPartsWhoseEveryEdgeJoinsTwoTrianglesAreClosed) {
    struct Case {
        const char* what;
        MeshPart part;
        bool closed;
    };
    MeshPart mirroredZero = cube();
    // The mirror on load writes -0 for corners on the axis; they are still the same place.
    for (ModelVertex& vertex : mirroredZero.vertices)
        vertex.position.x = -vertex.position.x;
    MeshPart shared; // a tetrahedron whose corners are shared between faces
    shared.vertices.resize(4);
    shared.vertices[1].position = {1, 0, 0};
    shared.vertices[2].position = {0, 1, 0};
    shared.vertices[3].position = {0, 0, 1};
    shared.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    MeshPart degenerate = shared;
    degenerate.indices.insert(degenerate.indices.end(), {1, 1, 2});
    const std::vector<Case> cases = {
        {"a flat-shaded cube", cube(), true},
        {"the cube mirrored", mirroredZero, true},
        {"a tetrahedron with shared corners", shared, true},
        {"a cube without its top", cube(1u << 3), false},
        {"a cube with one face written twice", cube(0, 2), false},
        {"a cube with one face wound the other way", cube(0, -1, 4), false},
        {"a lone square", cube(~1u), false},
        {"a closed shape plus a degenerate triangle", degenerate, false},
        {"nothing", MeshPart{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isClosedSurface(c.part), c.closed) << c.what;
}

} // namespace
