#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    double volume; // of the unit shape as built with 12 segments
    bool closed;
    Vec3 inside{0, 0, 0}; // a point inside (the wedge's slope runs through the origin)
};

double prismCylinderVolume(int segments) {
    // A regular polygon of radius 0.5, 1 high.
    return 0.5 * segments * std::sin(2 * std::numbers::pi / segments) * 0.25;
}

const ShapeCase kShapes[] = {
    ShapeCase{PrimitiveShape::Box, "box", 1.0, true},
    ShapeCase{PrimitiveShape::Wedge, "wedge", 0.5, true, {0, -0.25f, 0.25f}},
    ShapeCase{PrimitiveShape::Cylinder, "cylinder", prismCylinderVolume(12), true},
    // With 12 sides and 6 rings a polyhedral sphere holds about a tenth less than 4/3 pi r^3.
    ShapeCase{PrimitiveShape::Sphere, "sphere", 4.0 / 3.0 * std::numbers::pi * 0.125 * 0.9, true},
    // Two flattened half spheres (together half a sphere) and a middle 0.5 high.
    ShapeCase{PrimitiveShape::Capsule, "capsule",
              0.5 * 4.0 / 3.0 * std::numbers::pi * 0.125 * 0.9 + 0.5 * prismCylinderVolume(12),
              true},
    ShapeCase{PrimitiveShape::Plane, "plane", 0, false}};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, FacesPointOutwardWithUnitNormalsAndStayInTheUnitCube) {
    const ShapeCase c = GetParam();
    const MeshData mesh = buildPrimitive(c.shape, 12);
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[i];
        const MeshVertex& b = mesh.vertices[i + 1];
        const MeshVertex& d = mesh.vertices[i + 2];
        EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        // Flat shading: the three corners share the face normal.
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, d.normal);
        // The winding agrees with the normal ...
        const Vec3 wound = glm::cross(b.position - a.position, d.position - a.position);
        EXPECT_GT(glm::dot(wound, a.normal), 0.0f) << c.name << " triangle " << i / 3;
        // ... and, every shape being convex, the normal points away from its inside.
        const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
        if (c.shape != PrimitiveShape::Plane) {
            EXPECT_GT(glm::dot(centroid - c.inside, a.normal), 0.0f)
                << c.name << " triangle " << i / 3;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(mesh.boundsMin[axis], -0.5f - 1e-5f);
        EXPECT_LE(mesh.boundsMax[axis], 0.5f + 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, MeshShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilder, ClosedShapesEncloseTheirVolume) {
    // Divergence theorem: a hole or a flipped face changes the sum.
    for (const ShapeCase& c : kShapes) {
        // The renderer skips the back faces of exactly these shapes.
        EXPECT_EQ(isClosedShape(int(c.shape)), c.closed) << c.name;
        if (!c.closed) continue;
        const MeshData mesh = buildPrimitive(c.shape, 12);
        double volume = 0;
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3)
            volume +=
                glm::dot(mesh.vertices[i].position,
                         glm::cross(mesh.vertices[i + 1].position, mesh.vertices[i + 2].position)) /
                6.0;
        EXPECT_NEAR(volume, c.volume, c.volume * 0.02) << c.name;
    }
}

TEST(MeshBuilder, WedgeRisesFromNothingAtMinusZToFullHeightAtPlusZ) {
    const MeshData mesh = buildPrimitive(PrimitiveShape::Wedge);
    float topAtFront = -1, topAtBack = -1;
    for (const MeshVertex& v : mesh.vertices) {
        if (v.position.z < -0.49f) topAtFront = std::max(topAtFront, v.position.y);
        if (v.position.z > 0.49f) topAtBack = std::max(topAtBack, v.position.y);
    }
    EXPECT_FLOAT_EQ(topAtFront, -0.5f);
    EXPECT_FLOAT_EQ(topAtBack, 0.5f);
}

TEST(MeshBuilder, FlatFacesShowTheirPictureUprightFromTheFront) {
    // A camera behind the box looking along +Z sees the -Z face with +X on its right;
    // the picture's top-left (uv 0,0, first row) belongs at the face's top-left.
    const MeshData mesh = buildPrimitive(PrimitiveShape::Box);
    int checked = 0;
    for (const MeshVertex& v : mesh.vertices) {
        if (v.normal != Vec3(0, 0, -1)) continue;
        EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
        EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.y);
        ++checked;
    }
    EXPECT_EQ(checked, 6);
    // Seen from the +X side (looking along -X), -Z is on the left.
    for (const MeshVertex& v : mesh.vertices) {
        if (v.normal == Vec3(1, 0, 0)) {
            EXPECT_FLOAT_EQ(v.uv.x, v.position.z + 0.5f);
        }
    }
}

TEST(MeshBuilder, PlaneFacesUp) {
    const MeshData mesh = buildPrimitive(PrimitiveShape::Plane);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    for (const MeshVertex& v : mesh.vertices) {
        EXPECT_EQ(v.normal, Vec3(0, 1, 0));
        EXPECT_EQ(v.position.y, 0.0f);
    }
}

TEST(MeshBuilder, SegmentsSetRoundnessAndAreKeptSane) {
    const auto sides = [](int segments) {
        return buildPrimitive(PrimitiveShape::Cylinder, segments).vertices.size();
    };
    EXPECT_LT(sides(8), sides(24));
    // Each segment is a side quad and two cap triangles: 4 triangles.
    EXPECT_EQ(sides(8), 8u * 4 * 3);
    EXPECT_EQ(sides(0), sides(3)) << "fewer than three sides make no solid";
    EXPECT_EQ(sides(100000), sides(128)) << "a bad setting must not build a huge mesh";
}

} // namespace
} // namespace engine
