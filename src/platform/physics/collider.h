// Colliders: the shapes of an object. A collider on an object with a rigid body, or on a
// child of it, becomes part of that body (a compound shape; each collider keeps its own
// object and tag). A collider with no body above it is static: it is placed when it is
// enabled and does not follow its transform afterwards (give a moving thing a kinematic
// body). A trigger collider reports overlaps instead of colliding; triggers hear bodies
// and the colliders riding on them, never another static collider.
// Shape settings, `isTrigger` and `ignoreStaticColliders` are read when the collider is
// enabled: to change them at run time, disable and enable it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct StaticRegion;

class Collider : public Component {
    HR_TYPE(Collider, Component)

  public:
    static void reflect(TypeBuilder<Collider>& t);
    Collider();
    ~Collider() override;

    /// Reports enter/stay/exit to behaviours instead of pushing bodies apart.
    bool isTrigger = false;
    /// For a trigger riding on a body: never meets the static solid colliders (the ground,
    /// the county's walls and kerbs), only bodies, their colliders and static triggers. A
    /// trigger that waits for other bodies (a bus seat for its passenger) sets it so the
    /// physics step does not pair it with the county every step. Ignored elsewhere.
    bool ignoreStaticColliders = false;
    /// Offset of the shape's centre from the object, in the object's axes (metres).
    Vec3 center{0.0f};

    /// The body this collider belongs to (its own object's or an ancestor's), or null.
    RigidBody* attachedRigidbody() const { return attached_; }
    /// Unique for the life of the world; pairs of colliders are ordered by it.
    std::uint64_t colliderId() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    /// Rebuilds the shape after its settings (size, centre) changed, keeping its contacts
    /// and trigger pairs: a body that changes shape is not a new arrival.
    void rebuild();

    /// Builds the Bullet shape for the object's current world scale, or null (with a
    /// reason in `error`) when the settings cannot make one.
    virtual std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, std::string& error) = 0;
    /// Where the built shape's origin sits relative to the object, before `center`.
    virtual Vec3 shapeOrigin(const Vec3& /*scale*/) const { return Vec3(0.0f); }
    /// Concave shapes (meshes, height fields) can only be static.
    virtual bool isConcave() const { return false; }

  private:
    friend class PhysicsWorld;
    friend class StaticRegions;
    friend class RidingTriggers;
    PhysicsWorld* physics_ = nullptr;
    RigidBody* attached_ = nullptr;
    std::uint64_t id_ = 0;
    std::unique_ptr<btCollisionShape> shape_;
    /// Its own Bullet object when a trigger or a static mesh; null when inside a body's
    /// compound or a static region.
    std::unique_ptr<btCollisionObject> object_;
    /// The static region holding it, and its child index there.
    StaticRegion* region_ = nullptr;
    int regionChild_ = -1;
    /// Pose of the shape relative to the attached body's frame (centre of mass).
    Vec3 offsetPosition_{0.0f};
    Quat offsetRotation_{1, 0, 0, 0};
    bool registered_ = false;
};

class BoxCollider : public Collider {
    HR_TYPE(BoxCollider, Collider)

  public:
    static void reflect(TypeBuilder<BoxCollider>& t);
    /// Full edge lengths, metres.
    Vec3 size{1.0f, 1.0f, 1.0f};
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, std::string& error) override;
};

class SphereCollider : public Collider {
    HR_TYPE(SphereCollider, Collider)

  public:
    static void reflect(TypeBuilder<SphereCollider>& t);
    float radius = 0.5f;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, std::string& error) override;
};

class CapsuleCollider : public Collider {
    HR_TYPE(CapsuleCollider, Collider)

  public:
    static void reflect(TypeBuilder<CapsuleCollider>& t);
    float radius = 0.5f;
    /// Total height including both caps, metres.
    float height = 2.0f;
    /// The axis it lies along: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, std::string& error) override;
};

/// A static triangle mesh (roads, ramps, buildings).
class MeshCollider : public Collider {
    HR_TYPE(MeshCollider, Collider)

  public:
    static void reflect(TypeBuilder<MeshCollider>& t);
    MeshCollider();
    ~MeshCollider() override;
    /// Vertex positions in the object's axes.
    std::vector<Vec3> vertices;
    /// Three vertex indices per triangle.
    std::vector<int> triangles;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, std::string& error) override;
    bool isConcave() const override { return true; }

  private:
    std::vector<float> scaledVertices_;
    std::unique_ptr<btStridingMeshInterface> mesh_;
};

/// A static height field (terrain). The grid starts at the object's position and runs
/// along +X (columns) and +Z (rows).
class HeightFieldCollider : public Collider {
    HR_TYPE(HeightFieldCollider, Collider)

  public:
    static void reflect(TypeBuilder<HeightFieldCollider>& t);
    int columns = 2;
    int rows = 2;
    /// Distance between grid points, metres.
    float cellSize = 1.0f;
    /// rows × columns heights, row by row, metres.
    std::vector<float> heights;
    std::unique_ptr<btCollisionShape> makeShape(const Vec3& scale, std::string& error) override;
    Vec3 shapeOrigin(const Vec3& scale) const override;
    bool isConcave() const override { return true; }

  private:
    std::vector<float> data_;
};

} // namespace engine
