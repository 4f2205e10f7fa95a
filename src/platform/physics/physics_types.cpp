/*
 * Fills the world's type registry with the physics components, then makes sure the world holds the
 * PhysicsWorld system that physicsOf looks up.
 */
#include "platform/physics/physics_types.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

void registerPhysicsTypes(World& world) {
    auto& types = world.types();
    types.add<RigidBody>();
    types.add<Collider>();
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<MeshCollider>();
    types.add<HeightFieldCollider>();
    types.add<ConfigurableJoint>();
    types.add<WheelCollider>();
    // A PhysicsWorld already present is kept, because bodies, colliders, joints and wheels added
    // so far are listed in that instance alone.
    if (!world.system<PhysicsWorld>()) world.addSystem<PhysicsWorld>(world);
}

} // namespace engine
