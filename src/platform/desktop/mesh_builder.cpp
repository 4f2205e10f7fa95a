#include "platform/desktop/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

/// Texture coordinates of a flat face as a viewer in front of it sees the picture: v = 0
/// at the top (textures arrive top row first), u = 0 on the viewer's left. Side faces
/// are upright; a top face is upright for a camera looking along +Z from above (top row
/// at the +Z edge), a bottom face for one looking along +Z from below.
Vec2 planarUv(const Vec3& p, const Vec3& normal) {
    Vec3 up;
    if (std::fabs(normal.y) > 0.99f)
        up = Vec3(0, 0, normal.y > 0 ? 1.0f : -1.0f);
    else
        up = glm::normalize(Vec3(0, 1, 0) - normal * normal.y);
    // The engine's views are left-handed (+X right, +Y up, +Z ahead), so a viewer facing
    // the face has cross(normal, up) on the right.
    const Vec3 right = glm::cross(normal, up);
    return {glm::dot(p, right) + 0.5f, 0.5f - glm::dot(p, up)};
}

class Builder {
  public:
    /// A triangle with its own face normal; `uv` per corner.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ta, Vec2 tb, Vec2 tc) {
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-9f) return; // a sliver at a pole: nothing to see, no bad normal
        const Vec3 normal = n / len;
        out.vertices.push_back({a, normal, ta});
        out.vertices.push_back({b, normal, tb});
        out.vertices.push_back({c, normal, tc});
    }
    /// A flat triangle textured by planarUv.
    void flatTriangle(Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) return;
        const Vec3 normal = glm::normalize(n);
        triangle(a, b, c, planarUv(a, normal), planarUv(b, normal), planarUv(c, normal));
    }
    /// A flat quad a-b-c-d, wound with cross(b - a, c - a) pointing out of the shape.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        flatTriangle(a, b, c);
        flatTriangle(a, c, d);
    }
    MeshData finish() {
        if (!out.vertices.empty()) {
            out.boundsMin = out.boundsMax = out.vertices.front().position;
            for (const MeshVertex& v : out.vertices) {
                out.boundsMin = glm::min(out.boundsMin, v.position);
                out.boundsMax = glm::max(out.boundsMax, v.position);
            }
        }
        return std::move(out);
    }
    MeshData out;
};

void box(Builder& b) {
    const float h = 0.5f;
    // Each face seen from outside, counter-clockwise.
    b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});     // +Z
    b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}); // -Z
    b.quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});     // +X
    b.quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}); // -X
    b.quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});     // +Y
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // -Y
}

void cylinder(Builder& b, int segments) {
    const float r = 0.5f, h = 0.5f;
    const Vec3 top(0, h, 0), bottom(0, -h, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2 * std::numbers::pi_v<float> * i / segments;
        const float a1 = 2 * std::numbers::pi_v<float> * (i + 1) / segments;
        const Vec3 p0(r * std::cos(a0), 0, r * std::sin(a0));
        const Vec3 p1(r * std::cos(a1), 0, r * std::sin(a1));
        // The side wraps the picture once around, top row at the top.
        const float u0 = 1.0f - float(i) / segments, u1 = 1.0f - float(i + 1) / segments;
        b.triangle(p1 + bottom, p0 + bottom, p0 + top, {u1, 1}, {u0, 1}, {u0, 0});
        b.triangle(p1 + bottom, p0 + top, p1 + top, {u1, 1}, {u0, 0}, {u1, 0});
        b.flatTriangle(top, p1 + top, p0 + top);
        b.flatTriangle(bottom, p0 + bottom, p1 + bottom);
    }
}

/// A sphere of radius 0.5. With `capsule` its halves are flattened to 0.25 high and set
/// apart by a straight middle 0.5 high, so the whole stays 1 high.
void sphere(Builder& b, int segments, bool capsule = false) {
    const int rings = std::max(2, segments / 2) & ~1; // even, so there is an equator ring
    const float r = 0.5f;
    // Rows from the top pole down; a capsule has the equator twice, once per half.
    const int rows = capsule ? rings + 2 : rings + 1;
    auto point = [&](int row, int seg) {
        const bool lowerHalf = capsule && row > rings / 2;
        const int ring = lowerHalf ? row - 1 : row;
        const float polar = std::numbers::pi_v<float> * ring / rings; // 0 at +Y
        const float around = 2 * std::numbers::pi_v<float> * seg / segments;
        float y = r * std::cos(polar);
        if (capsule) y = y * 0.5f + (lowerHalf ? -0.25f : 0.25f);
        // Exactly on the axis at the poles: sin(pi) is not quite 0 in floats, and the
        // sliver triangles it would leave there get random normals.
        const float ringRadius = (ring == 0 || ring == rings) ? 0.0f : r * std::sin(polar);
        return Vec3(ringRadius * std::cos(around), y, ringRadius * std::sin(around));
    };
    for (int row = 0; row + 1 < rows; ++row) {
        for (int seg = 0; seg < segments; ++seg) {
            const Vec3 a = point(row, seg), b1 = point(row, seg + 1);
            const Vec3 c = point(row + 1, seg + 1), d = point(row + 1, seg);
            const Vec2 uv0(float(seg) / segments, float(row) / (rows - 1));
            const Vec2 uv1(float(seg + 1) / segments, float(row + 1) / (rows - 1));
            // Same turning sense as the cylinder's side; the pole triangles collapse and
            // are dropped by the builder.
            b.triangle(a, b1, c, uv0, {uv1.x, uv0.y}, uv1);
            b.triangle(a, c, d, uv0, uv1, {uv0.x, uv1.y});
        }
    }
}

void wedge(Builder& b) {
    const float h = 0.5f;
    b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // bottom
    b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});     // back, +Z
    b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, h}, {h, h, h});   // slope
    b.flatTriangle({h, -h, -h}, {h, h, h}, {h, -h, h});         // +X side
    b.flatTriangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h});      // -X side
}

} // namespace

MeshData buildPrimitive(PrimitiveShape shape, int segments) {
    segments = std::clamp(segments, 3, 128);
    Builder b;
    switch (shape) {
    case PrimitiveShape::Box:
        box(b);
        break;
    case PrimitiveShape::Cylinder:
        cylinder(b, segments);
        break;
    case PrimitiveShape::Sphere:
        sphere(b, segments);
        break;
    case PrimitiveShape::Plane:
        b.quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
        break;
    case PrimitiveShape::Wedge:
        wedge(b);
        break;
    case PrimitiveShape::Capsule:
        sphere(b, segments, true);
        break;
    }
    return b.finish();
}

} // namespace engine
