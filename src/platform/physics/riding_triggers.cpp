/*
 * Keeps a body's trigger colliders in at most two Bullet objects and rebuilds an object when its
 * group changes. Adding and invalidating only mark a group dirty for flush to build, while removal
 * builds at once. Entry i of a group's list is child i of its compound, and colliderAt relies on
 * that to turn a Bullet object and child index back into a collider. Between builds, follow moves
 * the objects with the body.
 */
#include "platform/physics/riding_triggers.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_tags.h"
#include "platform/physics/rigid_body.h"

namespace engine {

using namespace physics_detail;

namespace {
// Indexed by groupOf's result, which is also stored as the object's second user index, so the
// order must match in all three places.
constexpr int kGroupMasks[2] = {kMaskBodyTrigger, kMaskBodyTriggerWithoutStatics};
} // namespace

RidingTriggers::RidingTriggers(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher,
                               RigidBody& owner)
    : world_(world), dispatcher_(dispatcher), owner_(owner) {}

RidingTriggers::~RidingTriggers() {
    // Bullet's world keeps plain pointers, so the objects must leave it before the groups free
    // them.
    for (Group& g : groups_)
        if (g.object) world_.removeCollisionObject(g.object.get());
}

int RidingTriggers::groupOf(const Collider& c) {
    return c.ignoreStaticColliders ? 1 : 0;
}

void RidingTriggers::add(Collider& c) {
    Group& g = groups_[static_cast<std::size_t>(groupOf(c))];
    g.colliders.push_back(&c);
    g.dirty = true;
}

void RidingTriggers::remove(Collider& c) {
    // Searches both groups instead of asking groupOf, so the collider is found even if its
    // ignoreStaticColliders changed after it was added.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        auto& list = groups_[i].colliders;
        auto it = std::find(list.begin(), list.end(), &c);
        if (it == list.end()) continue;
        list.erase(it);
        // Erasing shifts later entries down while the old compound keeps its children: with entry
        // 1 of four gone, old child 2 would be looked up as the former entry 3.
        build(static_cast<int>(i));
    }
}

void RidingTriggers::invalidate() {
    for (Group& g : groups_)
        g.dirty = g.dirty || !g.colliders.empty();
}

void RidingTriggers::flush() {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].dirty) build(static_cast<int>(i));
}

void RidingTriggers::build(int index) {
    Group& g = groups_[static_cast<std::size_t>(index)];
    g.dirty = false;
    if (g.colliders.empty()) {
        if (g.object) world_.removeCollisionObject(g.object.get());
        g.object.reset();
        g.shape.reset();
        return;
    }
    // A new shape, children in the list's order: Bullet's cached child algorithms (and
    // their manifolds) belong to the old one and go with it.
    std::unique_ptr<btCompoundShape> shape;
    btCollisionShape* held = nullptr;
    if (g.colliders.size() == 1) {
        const Collider& c = *g.colliders[0];
        g.loneOffset = std::make_unique<btTransform>(toBt(c.offsetPosition_, c.offsetRotation_));
        held = c.shape_.get();
    } else {
        g.loneOffset.reset();
        shape = std::make_unique<btCompoundShape>(true, static_cast<int>(g.colliders.size()));
        for (Collider* c : g.colliders)
            shape->addChildShape(toBt(c->offsetPosition_, c->offsetRotation_), c->shape_.get());
        held = shape.get();
    }
    if (!g.object) {
        g.object = std::make_unique<btCollisionObject>();
        g.object->setUserIndex(kRidingTriggersObjectTag);
        g.object->setUserIndex2(index);
        g.object->setUserPointer(this);
        g.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Moved by hand every step: its bounds must be refreshed every step too.
        g.object->setActivationState(DISABLE_DEACTIVATION);
        g.object->setCollisionShape(held);
        // Placed before joining the world, because Bullet works out the first bounds from the
        // transform the object has then.
        if (const btRigidBody* body = owner_.bulletBody()) place(g, body->getWorldTransform());
        world_.addCollisionObject(g.object.get(), kGroupBodyTrigger, kGroupMasks[index]);
    } else {
        // The algorithms cached for the old shape are dropped while that shape still exists.
        world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            g.object->getBroadphaseHandle(), &dispatcher_);
        g.object->setCollisionShape(held);
        if (const btRigidBody* body = owner_.bulletBody()) place(g, body->getWorldTransform());
        world_.updateSingleAabb(g.object.get());
    }
    // The old compound is freed only now that the object points to the new shape. For a lone
    // trigger this stores null, as the collider holds the shape.
    g.shape = std::move(shape);
}

// With the body unturned at (10, 0, 0), a lone offset of (0, 1, 2) puts the object at (10, 1, 2).
void RidingTriggers::place(Group& g, const btTransform& bodyFrame) {
    g.object->setWorldTransform(g.loneOffset ? bodyFrame * *g.loneOffset : bodyFrame);
}

void RidingTriggers::follow(const btTransform& bodyFrame) {
    for (Group& g : groups_)
        if (g.object) place(g, bodyFrame);
}

Collider* RidingTriggers::colliderAt(const btCollisionObject& object, int childIndex) {
    const auto* self = static_cast<const RidingTriggers*>(object.getUserPointer());
    const auto& list = self->groups_[static_cast<std::size_t>(object.getUserIndex2())].colliders;
    if (childIndex >= 0 && childIndex < static_cast<int>(list.size()))
        return list[static_cast<std::size_t>(childIndex)];
    // A lone shape has no child number, so -1 gives its only collider; with three colliders, -1
    // gives null.
    return list.size() == 1 ? list[0] : nullptr;
}

} // namespace engine
