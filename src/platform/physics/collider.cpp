/*
 * Builds Bullet collision shapes from collider fields and ties them to the physics world. Enabling
 * a collider registers it; disabling or destroying it takes it out, and a rebuild asks for a new
 * shape. Each makeShape applies the object's scale, checks the result and returns null with a
 * reason when Bullet could not use it. Mesh and height field shapes read arrays held by their
 * collider, so those arrays must outlive the shape and stay unchanged while it is in use.
 */
#include "platform/physics/collider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace engine {

void Collider::reflect(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("ignoreStaticColliders", &Collider::ignoreStaticColliders);
    t.field("center", &Collider::center);
}

Collider::Collider() = default;

// Covers a collider destroyed while still registered; with no physics world held there is nothing
// to undo.
Collider::~Collider() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onEnable() {
    if (PhysicsWorld* p = physicsOf(world())) p->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::rebuild() {
    if (physics_) physics_->reshapeCollider(*this);
}

namespace {
// Rejects zero, negative values and infinity, and also NaN, since NaN > 0 is false.
bool positive(float v) {
    return v > 0 && std::isfinite(v);
}
} // namespace

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.field("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const Vec3& scale, std::string& error) {
    // Bullet's box takes half extents: a size of 2 at scale 3 gives 3. Scale is included before
    // the check, so a zero scale on one axis is refused as well.
    const Vec3 half = size * scale * 0.5f;
    if (!positive(half.x) || !positive(half.y) || !positive(half.z)) {
        error = "box size must be above zero on every axis";
        return nullptr;
    }
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.field("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const Vec3& scale, std::string& error) {
    // A sphere cannot stretch per axis, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
    // gives 1.5.
    const float r = radius * std::max({scale.x, scale.y, scale.z});
    if (!positive(r)) {
        error = "sphere radius must be above zero";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const Vec3& scale,
                                                             std::string& error) {
    // Must come before the scale lookups below, which use direction as an index.
    if (direction < 0 || direction > 2) {
        error = "capsule direction must be 0 (X), 1 (Y) or 2 (Z)";
        return nullptr;
    }
    const float along = scale[direction];
    // The two axes other than direction, wrapping round: for 2 (Z) these are 0 and 1. The larger
    // one scales the radius, as the caps must stay round.
    const float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    const float r = radius * across;
    // Height runs from tip to tip, while Bullet wants only the cylinder between the caps: height 2
    // and radius 0.5 at scale 1 leave a cylinder of 1.
    const float h = height * along;
    if (!positive(r)) {
        error = "capsule radius must be above zero";
        return nullptr;
    }
    // A capsule shorter than its two caps is a sphere.
    const float cylinder = std::max(h - 2 * r, 0.0f);
    switch (direction) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

void MeshCollider::reflect(TypeBuilder<MeshCollider>& t) {
    t.field("vertices", &MeshCollider::vertices);
    t.field("triangles", &MeshCollider::triangles);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const Vec3& scale, std::string& error) {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        error = "mesh triangles must be a non-empty list of vertex indices, three per triangle";
        return nullptr;
    }
    // Bullet does not check indices itself, so a bad one would make it read past the vertex array.
    for (int i : triangles) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            error = "mesh triangle index " + std::to_string(i) + " is outside the " +
                    std::to_string(vertices.size()) + " vertices";
            return nullptr;
        }
    }
    // Scale is baked into a copy of the vertices, so the shape needs no local scaling and the
    // reflected field keeps its unscaled values.
    scaledVertices_.clear();
    for (const Vec3& v : vertices) {
        scaledVertices_.push_back(v.x * scale.x);
        scaledVertices_.push_back(v.y * scale.y);
        scaledVertices_.push_back(v.z * scale.z);
    }
    // Bullet reads the arrays in place; they live as long as this collider's shape.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(scaledVertices_.data());
    part.m_vertexStride = 3 * sizeof(float);
    auto array = std::make_unique<btTriangleIndexVertexArray>();
    array->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    // The shape keeps only a raw pointer to the array, so mesh_ has to own it; moving the
    // unique_ptr does not change the address. This also frees the array of an earlier shape, which
    // must not be used from here on.
    mesh_ = std::move(array);
    return shape;
}

void HeightFieldCollider::reflect(TypeBuilder<HeightFieldCollider>& t) {
    t.field("columns", &HeightFieldCollider::columns);
    t.field("rows", &HeightFieldCollider::rows);
    t.field("cellSize", &HeightFieldCollider::cellSize);
    t.field("heights", &HeightFieldCollider::heights);
}

std::unique_ptr<btCollisionShape> HeightFieldCollider::makeShape(const Vec3& scale,
                                                                 std::string& error) {
    if (columns < 2 || rows < 2) {
        error = "a height field needs at least 2 columns and 2 rows";
        return nullptr;
    }
    if (heights.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) {
        error = "a height field of " + std::to_string(columns) + " x " + std::to_string(rows) +
                " needs " + std::to_string(columns * rows) + " heights, got " +
                std::to_string(heights.size());
        return nullptr;
    }
    if (!positive(cellSize)) {
        error = "height field cell size must be above zero";
        return nullptr;
    }
    // Bullet keeps a pointer to these samples instead of copying them, hence a member and not a
    // local. They are read row by row: column c of row r is at r * columns + c.
    data_.resize(heights.size());
    std::transform(heights.begin(), heights.end(), data_.begin(),
                   [&](float h) { return h * scale.y; });
    const auto [lo, hi] = std::minmax_element(data_.begin(), data_.end());
    // A flat field would have bounds of no thickness, so the top is kept at least 0.001 above the
    // bottom. shapeOrigin uses the same margin; if the two differ, the surface shifts up or down.
    const float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns, rows, data_.data(), 1.0f,
                                                             minH, maxH, 1, PHY_FLOAT, false);
    // Bullet's grid has a spacing of 1, so X and Z are stretched to the cell size. Y stays 1
    // because the samples already carry scale.y.
    shape->setLocalScaling(btVector3(cellSize * scale.x, 1.0f, cellSize * scale.z));
    return shape;
}

// Gives the offset from the object to the middle of the field, which puts column 0, row 0 back at
// the object and keeps heights relative to it. With 5 columns, cell size 2, scale 1 and heights
// from 1 to 3, x is 4 and y is 2. With no heights, y is 0.
Vec3 HeightFieldCollider::shapeOrigin(const Vec3& scale) const {
    // Bullet centres a height field on its bounds; ours starts at the object.
    float minH = 0, maxH = 0;
    if (!heights.empty()) {
        const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        minH = *lo * scale.y;
        maxH = std::max(*hi * scale.y, minH + 1e-3f);
    }
    return {(columns - 1) * cellSize * scale.x * 0.5f, (minH + maxH) * 0.5f,
            (rows - 1) * cellSize * scale.z * 0.5f};
}

} // namespace engine
