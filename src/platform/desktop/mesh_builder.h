// Vertex data for the primitive shapes scenes are built from. Every face carries its own
// normal (flat shading, the game's low-poly look); triangles are wound so that
// cross(b - a, c - a) points out of the shape. Texture coordinates show a picture upright
// and unmirrored on each flat face, seen from in front of it in the engine's space (+X
// right, +Y up, +Z forward); round sides wrap it once around.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class PrimitiveShape { Box, Cylinder, Sphere, Plane, Wedge, Capsule };

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// A triangle list: vertices 0,1,2 form the first triangle, 3,4,5 the next, and so on.
struct MeshData {
    std::vector<MeshVertex> vertices;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
};

/// Unit shapes centred on the origin, fitting the cube from -0.5 to 0.5:
///   Box       the whole cube
///   Cylinder  round in X/Z, axis along Y, radius 0.5, height 1
///   Sphere    radius 0.5
///   Plane     a 1 x 1 square in X/Z at y = 0, facing +Y
///   Wedge     a ramp: flat bottom, vertical back at +Z, slope rising from -Z to +Z
///   Capsule   round in X/Z, axis along Y: a cylinder 0.5 high with rounded caps
/// `segments` sets the roundness of the cylinder and sphere (at least 3 and 2 rings).
MeshData buildPrimitive(PrimitiveShape shape, int segments = 12);

} // namespace engine
