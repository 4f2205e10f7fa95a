// The physics world: one Bullet world per engine world, stepped by the frame loop.
//
// One physics step:
//   1. colliders, bodies and joints enabled or changed since the last step are built
//   2. field changes (mass, kinematic, drag, centre of mass) reach Bullet; kinematic
//      bodies take their transforms, a dynamic body whose transform was set by game code
//      jumps there; triggers riding on bodies follow them
//   3. wheels cast their rays and push their bodies
//   4. Bullet simulates one fixed step
//   5. dynamic bodies write their poses back to their transforms; wheel models follow
//   6. overlapping pairs are diffed with the last step and the trigger and contact calls
//      go out (see contact_tracker.h)
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/ray_query.h"
#include "platform/physics/static_regions.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace engine {

class Collider;
class ConfigurableJoint;
class RigidBody;
class WheelCollider;

class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void fixedStep(float stepSeconds) override;

    /// The closest collider along a ray, ignoring triggers and `ignore`'s colliders.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      const RigidBody* ignore = nullptr) const;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    World& world() const { return world_; }
    btDiscreteDynamicsWorld& bulletWorld() const { return *dynamics_; }
    /// Steps since the world began (tests and diagnostics).
    std::uint64_t stepCount() const { return steps_; }
    /// Changes whenever a body is added or removed (for lookups cached by components).
    std::uint64_t bodyGeneration() const { return bodyGeneration_; }

    // Registration, called by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    /// A collider's settings changed: its shape is built again in place.
    void reshapeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void addJoint(ConfigurableJoint& j);
    void removeJoint(ConfigurableJoint& j);
    void addWheel(WheelCollider& w);
    void removeWheel(WheelCollider& w);
    /// The registered collider with this id, or null.
    Collider* colliderById(std::uint64_t id) const;
    /// Bullet objects holding the merged static colliders (tests and diagnostics).
    std::size_t staticRegionCount() const { return statics_ ? statics_->regionCount() : 0; }

  private:
    friend class ContactTracker;
    friend class WheelCollider;
    /// A wheel's ray, tested against the shapes gathered round its group of wheels.
    std::optional<RaycastHit> wheelRaycast(int group, const Vec3& origin, const Vec3& direction,
                                           float maxDistance, const RigidBody* ignore) const;
    /// Gathers the shapes round the wheels before they cast (see RayNeighbourhood).
    void gatherWheelGround();
    std::optional<RaycastHit> toRaycastHit(const btVector3& from, const btVector3& to,
                                           float maxDistance, const RayQueryHit& hit) const;
    void rebuildTopology();
    void attachCollider(Collider& c, RigidBody* body);
    void detachCollider(Collider& c);
    void rebuildCompound(RigidBody& b);
    static bool loneShape(const RigidBody& b);
    void addBodyToBullet(RigidBody& b);
    void applyBodySettings(RigidBody& b);
    void syncBodiesIn();
    void restOrWake(RigidBody& b);
    void syncBodiesOut();
    void updateJoint(ConfigurableJoint& j);
    void destroyConstraint(ConfigurableJoint& j);
    RigidBody* bodyFor(const Collider& c) const;
    void setFilter(btCollisionObject& o, int group, int mask);

    World& world_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<StaticRegions> statics_;
    ContactTracker contacts_;
    mutable RayStack rayStack_;

    std::unordered_map<std::uint64_t, Collider*> colliders_;
    std::vector<std::unordered_map<std::uint64_t, Collider*>::node_type> spareColliderNodes_;
    std::vector<Collider*> homeless_;     // scratch for rebuildTopology
    std::vector<Collider*> riderScratch_; // scratch for removeBody
    // Ids of the colliders enabled since the last step: all that needs a home when no body
    // came or went (a traffic car's stop zone waking up must not re-home the county).
    std::vector<std::uint64_t> pendingColliders_;
    std::vector<RigidBody*> bodies_;
    std::vector<ConfigurableJoint*> joints_;
    std::vector<WheelCollider*> wheels_;
    std::vector<RigidBody*> wheelBodies_; // scratch for a step
    // The wheels' ground for a step, and the bounds of each body's wheel rays.
    RayNeighbourhood wheelGround_;
    struct WheelRayBounds {
        const RigidBody* body;
        btVector3 lo, hi;
        int cluster; // the entry leading its group
        int group;   // in wheelGround_
    };
    std::vector<WheelRayBounds> wheelRayBounds_;
    std::vector<int> wheelRayOwner_; // per wheel, its entry in wheelRayBounds_ or -1
    std::uint64_t nextColliderId_ = 1;
    std::uint64_t steps_ = 0;
    std::uint64_t bodyGeneration_ = 1;
    bool topologyDirty_ = false;
    bool bodiesChanged_ = false; // every collider may have a new home
};

/// The physics world of `world`, or null when physics was not registered.
PhysicsWorld* physicsOf(World& world);

} // namespace engine
