#include "platform/physics/physics_world.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/configurable_joint.h"
#include "platform/physics/hitch_point.h"
#include "platform/physics/physics_tags.h"
#include "platform/physics/ray_query.h"
#include "platform/physics/riding_triggers.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/trigger_dispatcher.h"
#include "platform/physics/wheel_collider.h"

namespace engine {

using namespace physics_detail;

namespace {

RigidBody* owningBody(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObjectTag) return static_cast<RigidBody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObjectTag)
        return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    if (o->getUserIndex() == kRidingTriggersObjectTag)
        return &static_cast<RidingTriggers*>(o->getUserPointer())->owner();
    return nullptr;
}

// Groups and masks first; then a body never meets the triggers that ride on it.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        const RigidBody* b0 = owningBody(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const RigidBody* b1 = owningBody(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !b0 || b0 != b1;
    }
};

// Rays hit what is solid: not triggers, not the ignored body's colliders, and only what
// a default-group ray meets.
struct SolidFilter : RayFilter {
    explicit SolidFilter(const RigidBody* ignore) : ignore_(ignore) {}
    bool accept(const btCollisionObject& o) const override {
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (!proxy || !(proxy->m_collisionFilterMask & btBroadphaseProxy::DefaultFilter))
            return false;
        if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        return !ignore_ || owningBody(&o) != ignore_;
    }
    const RigidBody* ignore_;
};

Vec3 absScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Where a collider's shape sits in the world.
btTransform shapeWorldPose(Collider& c, const Vec3& scale) {
    const Transform& t = c.transform();
    const Vec3 offset = c.center * scale + c.shapeOrigin(scale);
    return toBt(t.position() + t.rotation() * offset, t.rotation());
}

// The frame Bullet moves a body by: the object's pose shifted to the centre of mass.
btTransform bodyFrame(const RigidBody& b) {
    const Transform& t = b.transform();
    return toBt(t.position() + t.rotation() * b.centerOfMass, t.rotation());
}

// The ends of a ray as Bullet takes them.
void rayEnds(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from,
             btVector3& to) {
    const Vec3 dir = direction / glm::length(direction);
    from = toBt(origin);
    to = toBt(origin + dir * maxDistance);
}

bool samePose(const Vec3& p0, const Quat& q0, const Vec3& p1, const Quat& q1) {
    return glm::length(p0 - p1) < 1e-4f && std::fabs(glm::dot(q0, q1)) > 1.0f - 1e-7f;
}

} // namespace

Collider* colliderOf(const btCollisionObject* o, int childIndex) {
    switch (o->getUserIndex()) {
    case kColliderObjectTag:
        return static_cast<Collider*>(o->getUserPointer());
    case kRegionObjectTag:
        return StaticRegions::colliderAt(*o, childIndex);
    case kRidingTriggersObjectTag:
        return RidingTriggers::colliderAt(*o, childIndex);
    case kBodyObjectTag: {
        const auto& children = bodyColliders(*static_cast<RigidBody*>(o->getUserPointer()));
        if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
            return children[static_cast<std::size_t>(childIndex)];
        // A body with one collider reports index -1 or 0 depending on the algorithm.
        return children.size() == 1 ? children[0] : nullptr;
    }
    default:
        return nullptr;
    }
}

// Map entries kept from colliders that left, for the next ones enabled.
constexpr std::size_t kSpareColliderNodes = 64;

PhysicsWorld* physicsOf(World& world) {
    return world.system<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), contacts_(*this) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<TriggerDispatcher>(config_.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Bounds that moved are paired in one pass of the moving objects' tree against the
    // resting ones' each step, not one search per moved object: a bus carries a score of
    // triggers and passengers, a highway six cars.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<HitchAwareSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), config_.get());
    dynamics_->setGravity(toBt(gravity_));
    // Static colliders never move: only bodies and the triggers riding on them need
    // their bounds refreshed each step (static objects are put to sleep for this).
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    statics_ = std::make_unique<StaticRegions>(*dynamics_, *dispatcher_);
    spareColliderNodes_.reserve(kSpareColliderNodes);
    constexpr std::size_t kRiders = 32;
    riderScratch_.reserve(kRiders);
}

PhysicsWorld::~PhysicsWorld() {
    // The world disables every component before its systems go; this only covers a
    // physics world dropped early.
    for (ConfigurableJoint* j : joints_) {
        destroyConstraint(*j);
        j->physics_ = nullptr;
    }
    for (auto& [id, c] : colliders_) {
        if (c->object_) dynamics_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->physics_ = nullptr;
        c->attached_ = nullptr;
        c->registered_ = false;
    }
    for (RigidBody* b : bodies_) {
        b->ridingTriggers_.reset();
        if (b->body_) dynamics_->removeRigidBody(b->body_.get());
        b->body_.reset();
        b->physics_ = nullptr;
        b->registered_ = false;
    }
    for (WheelCollider* w : wheels_)
        w->physics_ = nullptr;
    statics_.reset();
}

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
    for (RigidBody* b : bodies_) {
        b->appliedGravity_ = !b->useGravity; // re-applied next step
    }
}

Collider* PhysicsWorld::colliderById(std::uint64_t id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second;
}

// ---- registration -------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physics_) return;
    if (c.id_ == 0) c.id_ = nextColliderId_++;
    c.physics_ = this;
    // A traffic car's stop zone wakes and sleeps as the truck comes and goes: the map's
    // entry comes from the ones kept when colliders left, not from the heap.
    if (!spareColliderNodes_.empty()) {
        auto node = std::move(spareColliderNodes_.back());
        spareColliderNodes_.pop_back();
        node.key() = c.id_;
        node.mapped() = &c;
        auto placed = colliders_.insert(std::move(node));
        if (!placed.inserted) placed.position->second = &c;
    } else {
        colliders_[c.id_] = &c;
    }
    pendingColliders_.push_back(c.id_);
    topologyDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.physics_ != this) return;
    contacts_.colliderRemoved(c);
    RigidBody* body = c.attached_;
    const bool inCompound = body && std::find(body->colliders_.begin(), body->colliders_.end(),
                                              &c) != body->colliders_.end();
    detachCollider(c);
    // The compound holds this collider's shape: rebuild it before the shape goes.
    if (inCompound && body->body_) rebuildCompound(*body);
    if (auto node = colliders_.extract(c.id_);
        !node.empty() && spareColliderNodes_.size() < kSpareColliderNodes)
        spareColliderNodes_.push_back(std::move(node));
    c.shape_.reset();
    c.physics_ = nullptr;
}

void PhysicsWorld::reshapeCollider(Collider& c) {
    if (c.physics_ != this || !c.registered_) return;
    RigidBody* body = c.attached_;
    const bool inCompound =
        body && body->body_ &&
        std::find(body->colliders_.begin(), body->colliders_.end(), &c) != body->colliders_.end();
    if (!inCompound) {
        // A static collider or a trigger owns its Bullet object: register it afresh.
        removeCollider(c);
        addCollider(c);
        return;
    }
    std::string error;
    auto shape = c.makeShape(absScale(c.transform()), error);
    if (!shape) {
        world_.log().error("collider on '" + c.gameObject()->path() + "': " + error);
        return;
    }
    shape->setUserPointer(&c);
    // The old shape lives until the body's compound no longer holds it.
    const std::unique_ptr<btCollisionShape> old = std::move(c.shape_);
    c.shape_ = std::move(shape);
    rebuildCompound(*body);
}

void PhysicsWorld::addBody(RigidBody& b) {
    if (b.physics_) return;
    b.physics_ = this;
    bodies_.push_back(&b);
    ++bodyGeneration_;
    topologyDirty_ = true;
    bodiesChanged_ = true;
}

void PhysicsWorld::removeBody(RigidBody& b) {
    if (b.physics_ != this) return;
    for (ConfigurableJoint* j : joints_)
        if (j->builtBody_ == &b || j->builtConnected_ == &b) destroyConstraint(*j);
    // A kept list (a passenger walking off takes its body with it mid-level); taken out
    // while in use, in case a removal ever leads to another.
    std::vector<Collider*> riders = std::move(riderScratch_);
    riders.assign(b.colliders_.begin(), b.colliders_.end());
    riders.insert(riders.end(), b.triggers_.begin(), b.triggers_.end());
    b.ridingTriggers_.reset(); // all its triggers go: no compound is rebuilt one by one
    for (Collider* c : riders)
        detachCollider(*c); // they find a new home next step
    if (b.body_) dynamics_->removeRigidBody(b.body_.get());
    b.body_.reset();
    b.compound_.reset();
    b.colliders_.clear();
    b.triggers_.clear();
    riders.clear();
    if (riders.capacity() > riderScratch_.capacity()) riderScratch_ = std::move(riders);
    b.registered_ = false;
    b.physics_ = nullptr;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    ++bodyGeneration_;
    topologyDirty_ = true;
    bodiesChanged_ = true;
}

void PhysicsWorld::addJoint(ConfigurableJoint& j) {
    if (j.physics_) return;
    j.physics_ = this;
    joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(ConfigurableJoint& j) {
    if (j.physics_ != this) return;
    destroyConstraint(j);
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
    j.physics_ = nullptr;
}

void PhysicsWorld::addWheel(WheelCollider& w) {
    if (w.physics_) return;
    w.physics_ = this;
    wheels_.push_back(&w);
}

void PhysicsWorld::removeWheel(WheelCollider& w) {
    if (w.physics_ != this) return;
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &w), wheels_.end());
    w.physics_ = nullptr;
}

// ---- building -----------------------------------------------------------------------

RigidBody* PhysicsWorld::bodyFor(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        RigidBody* b = t->gameObject().getComponent<RigidBody>();
        if (b && b->registered_) return b;
    }
    return nullptr;
}

void PhysicsWorld::rebuildTopology() {
    topologyDirty_ = false;
    for (RigidBody* b : bodies_)
        if (!b->registered_) addBodyToBullet(*b);

    // In id order, so a compound's children come in the same order every run. With the
    // same bodies as before only the newly enabled colliders need a home.
    std::vector<Collider*>& homeless = homeless_;
    homeless.clear();
    if (bodiesChanged_) {
        homeless.reserve(colliders_.size());
        for (auto& [id, c] : colliders_)
            homeless.push_back(c);
    } else {
        for (std::uint64_t id : pendingColliders_)
            if (Collider* c = colliderById(id)) homeless.push_back(c);
    }
    bodiesChanged_ = false;
    pendingColliders_.clear();
    std::sort(homeless.begin(), homeless.end(),
              [](Collider* x, Collider* y) { return x->id_ < y->id_; });
    homeless.erase(std::unique(homeless.begin(), homeless.end()), homeless.end());
    for (Collider* c : homeless) {
        RigidBody* wanted = bodyFor(*c);
        if (c->registered_ && c->attached_ == wanted) continue;
        detachCollider(*c);
        attachCollider(*c, wanted);
    }
    for (RigidBody* b : bodies_) {
        if (b->shapeDirty_) rebuildCompound(*b);
        if (b->ridingTriggers_) b->ridingTriggers_->flush();
    }
    statics_->flush();
}

void PhysicsWorld::setFilter(btCollisionObject& o, int group, int mask) {
    // Re-adding finds the object's pairs afresh under the new groups.
    if (auto* rb = btRigidBody::upcast(&o)) {
        dynamics_->removeRigidBody(rb);
        dynamics_->addRigidBody(rb, group, mask);
    } else {
        dynamics_->removeCollisionObject(&o);
        dynamics_->addCollisionObject(&o, group, mask);
    }
}

void PhysicsWorld::attachCollider(Collider& c, RigidBody* body) {
    c.registered_ = true;
    const Vec3 scale = absScale(c.transform());
    if (!c.shape_) {
        std::string error;
        c.shape_ = c.makeShape(scale, error);
        if (!c.shape_) {
            world_.log().error("collider on '" + c.gameObject()->path() + "': " + error);
            return;
        }
        c.shape_->setUserPointer(&c);
    }
    if (body && !c.isTrigger) {
        if (c.isConcave()) {
            world_.log().error("collider on '" + c.gameObject()->path() +
                               "': a mesh or height field cannot move with a body; use boxes, "
                               "spheres or capsules");
            return;
        }
        c.attached_ = body;
        body->colliders_.push_back(&c);
        body->shapeDirty_ = true;
        return;
    }
    if (!body && !c.isTrigger && !c.isConcave()) {
        statics_->add(c, shapeWorldPose(c, scale));
        return;
    }
    if (body && !c.isConcave()) {
        // A trigger riding on a body joins the body's trigger compound.
        c.attached_ = body;
        body->triggers_.push_back(&c);
        const btTransform offset = bodyFrame(*body).inverse() * shapeWorldPose(c, scale);
        c.offsetPosition_ = toVec(offset.getOrigin());
        c.offsetRotation_ = toQuat(offset.getRotation());
        if (!body->ridingTriggers_)
            body->ridingTriggers_ =
                std::make_unique<RidingTriggers>(*dynamics_, *dispatcher_, *body);
        body->ridingTriggers_->add(c);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserIndex(kColliderObjectTag);
    object->setUserPointer(&c);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    if (!body)
        object->setActivationState(ISLAND_SLEEPING);
    else
        object->setActivationState(DISABLE_DEACTIVATION);
    const btTransform world = shapeWorldPose(c, scale);
    object->setWorldTransform(world);
    int group = kGroupStatic, mask = kMaskStatic;
    if (c.isTrigger) {
        group = body ? kGroupBodyTrigger : kGroupStaticTrigger;
        mask = !body                     ? kMaskStaticTrigger
               : c.ignoreStaticColliders ? kMaskBodyTriggerWithoutStatics
                                         : kMaskBodyTrigger;
    }
    if (body) {
        c.attached_ = body;
        body->triggers_.push_back(&c);
        const btTransform offset = bodyFrame(*body).inverse() * world;
        c.offsetPosition_ = toVec(offset.getOrigin());
        c.offsetRotation_ = toQuat(offset.getRotation());
    }
    dynamics_->addCollisionObject(object.get(), group, mask);
    c.object_ = std::move(object);
}

void PhysicsWorld::detachCollider(Collider& c) {
    statics_->remove(c);
    if (c.object_) {
        dynamics_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (RigidBody* b = c.attached_) {
        auto& list = b->colliders_;
        auto it = std::find(list.begin(), list.end(), &c);
        if (it != list.end()) {
            list.erase(it);
            b->shapeDirty_ = true;
        }
        auto trigger = std::find(b->triggers_.begin(), b->triggers_.end(), &c);
        if (trigger != b->triggers_.end()) {
            b->triggers_.erase(trigger);
            if (b->ridingTriggers_) b->ridingTriggers_->remove(c);
        }
    }
    c.attached_ = nullptr;
    c.registered_ = false;
}

// A body whose one collider sits on its own object, centred on the centre of mass, is
// given that collider's shape itself, not a compound of one: Bullet then pairs it by the
// shape's own test (a loose crate on a truck's bed is box against the truck's children,
// not compound against compound, which walks every child pair every step). The compound
// is still kept for the body's inertia.
bool PhysicsWorld::loneShape(const RigidBody& b) {
    if (b.colliders_.size() != 1) return false;
    const Collider& c = *b.colliders_[0];
    if (&c.transform() != &b.transform() || !c.shape_ || c.shape_->isCompound()) return false;
    const Vec3 scale = absScale(c.transform());
    return c.center * scale + c.shapeOrigin(scale) == b.centerOfMass;
}

void PhysicsWorld::rebuildCompound(RigidBody& b) {
    b.shapeDirty_ = false;
    if (!b.body_) return;
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders_.size()));
    const btTransform frameInverse = bodyFrame(b).inverse();
    for (Collider* c : b.colliders_) {
        const btTransform local = frameInverse * shapeWorldPose(*c, absScale(c->transform()));
        compound->addChildShape(local, c->shape_.get());
    }
    b.body_->setCollisionShape(loneShape(b) ? b.colliders_[0]->shape_.get() : compound.get());
    if (!b.colliders_.empty()) {
        // A body that moves more than half its thinnest size in a step sweeps its shape
        // along the way, so it cannot skip through a thin wall between two steps.
        btVector3 lo, hi;
        compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        const btScalar thinnest = std::min({size.x(), size.y(), size.z()});
        b.body_->setCcdMotionThreshold(thinnest * 0.5f);
        b.body_->setCcdSweptSphereRadius(thinnest * 0.4f);
    }
    b.compound_ = std::move(compound);
    // Triggers riding on the body keep their place relative to its (maybe new) frame.
    for (Collider* c : b.triggers_) {
        const btTransform offset = frameInverse * shapeWorldPose(*c, absScale(c->transform()));
        c->offsetPosition_ = toVec(offset.getOrigin());
        c->offsetRotation_ = toQuat(offset.getRotation());
    }
    if (b.ridingTriggers_) b.ridingTriggers_->invalidate();
    b.body_->setWorldTransform(bodyFrame(b));
    b.appliedCenterOfMass_ = b.centerOfMass;
    b.appliedMass_ = -1; // inertia follows the new shape
    if (b.body_->isInWorld()) {
        dynamics_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            b.body_->getBroadphaseHandle(), dispatcher_.get());
        dynamics_->updateSingleAabb(b.body_.get());
    }
    applyBodySettings(b);
}

void PhysicsWorld::addBodyToBullet(RigidBody& b) {
    b.compound_ = std::make_unique<btCompoundShape>(true);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound_.get(),
                                                  btVector3(1, 1, 1));
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserIndex(kBodyObjectTag);
    b.body_->setUserPointer(&b);
    // Sleeping bodies would stop refreshing their trigger overlaps; a level has few bodies.
    b.body_->setActivationState(DISABLE_DEACTIVATION);
    b.body_->setWorldTransform(bodyFrame(b));
    b.writtenPosition_ = b.transform().position();
    b.writtenRotation_ = b.transform().rotation();
    b.appliedKinematic_ = b.isKinematic;
    b.appliedResting_ = false; // a new Bullet body starts awake
    const bool kinematic = b.isKinematic;
    if (kinematic)
        b.body_->setCollisionFlags(b.body_->getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
    dynamics_->addRigidBody(b.body_.get(), kinematic ? kGroupKinematic : kGroupDynamic,
                            kinematic ? kMaskKinematic : kMaskDynamic);
    b.registered_ = true;
    b.shapeDirty_ = true;
    b.appliedMass_ = -1;
}

void PhysicsWorld::applyBodySettings(RigidBody& b) {
    btRigidBody& rb = *b.body_;
    if (b.centerOfMass != b.appliedCenterOfMass_) {
        rebuildCompound(b); // comes back here with the new frame
        return;
    }
    const float mass = std::max(b.mass, 0.001f);
    const bool kinematicChanged = b.isKinematic != b.appliedKinematic_;
    // Switched on and off again since the last step: it still stops dead.
    if (b.isKinematic.takeWasOn() && !b.isKinematic && !b.appliedKinematic_) {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
    }
    if (kinematicChanged || mass != b.appliedMass_) {
        b.appliedMass_ = mass;
        b.appliedKinematic_ = b.isKinematic;
        // Either way the body starts from rest: a kinematic body stops dead, and a
        // released one is taken by physics from where it stands.
        if (kinematicChanged) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        if (b.isKinematic) {
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(mass, mass, mass);
            if (b.compound_ && b.compound_->getNumChildShapes() > 0)
                b.compound_->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
        }
        rb.updateInertiaTensor();
        if (kinematicChanged) {
            setFilter(rb, b.isKinematic ? kGroupKinematic : kGroupDynamic,
                      b.isKinematic ? kMaskKinematic : kMaskDynamic);
            b.appliedGravity_ = !b.useGravity; // addRigidBody resets gravity
        }
    }
    if (b.useGravity != b.appliedGravity_) {
        b.appliedGravity_ = b.useGravity;
        rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                 : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(b.useGravity ? toBt(gravity_) : btVector3(0, 0, 0));
    }
    if (b.drag != b.appliedDrag_ || b.angularDrag != b.appliedAngularDrag_) {
        b.appliedDrag_ = b.drag;
        b.appliedAngularDrag_ = b.angularDrag;
        // Bullet damps by a fraction per second; this gives dv/dt = -drag * v.
        auto fraction = [](float d) { return d <= 0 ? 0.0f : 1.0f - std::exp(-d); };
        rb.setDamping(fraction(b.drag), fraction(b.angularDrag));
    }
}

// ---- stepping -----------------------------------------------------------------------

void PhysicsWorld::restOrWake(RigidBody& b) {
    const bool rest = b.resting && b.isKinematic;
    if (rest == b.appliedResting_) return;
    b.appliedResting_ = rest;
    btRigidBody& rb = *b.body_;
    if (rest) {
        // Asleep, Bullet refreshes neither its bounds nor its kinematic velocity, and after
        // a few steps its bounds go to the resting tree. What it was touching or inside
        // ends now, so no stale contact keeps reporting. Its pose is still written every
        // step: a ray or a truck reaching its old bounds must find it gone, not a ghost.
        rb.forceActivationState(ISLAND_SLEEPING);
        if (rb.getBroadphaseHandle())
            dynamics_->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                rb.getBroadphaseHandle(), dispatcher_.get());
    } else {
        rb.forceActivationState(DISABLE_DEACTIVATION);
        rb.setWorldTransform(bodyFrame(b));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        dynamics_->updateSingleAabb(&rb);
    }
}

void PhysicsWorld::syncBodiesIn() {
    for (RigidBody* b : bodies_) {
        if (!b->body_) continue;
        applyBodySettings(*b);
        restOrWake(*b);
        btRigidBody& rb = *b->body_;
        b->stepStartVelocity_ = b->isKinematic ? Vec3(0.0f) : toVec(rb.getLinearVelocity());
        const Vec3 p = b->transform().position();
        const Quat q = b->transform().rotation();
        if (b->isKinematic || !samePose(p, q, b->writtenPosition_, b->writtenRotation_)) {
            // Kinematic bodies go where their transform is; a dynamic one that game code
            // moved jumps there and keeps its velocity.
            const btTransform frame = bodyFrame(*b);
            rb.setWorldTransform(frame);
            rb.setInterpolationWorldTransform(frame);
            b->writtenPosition_ = p;
            b->writtenRotation_ = q;
        }
        const btTransform& frame = rb.getWorldTransform();
        if (b->ridingTriggers_) {
            b->ridingTriggers_->flush();
            b->ridingTriggers_->follow(frame);
        }
        for (Collider* c : b->triggers_)
            if (c->object_) // a mesh trigger keeps an object of its own
                c->object_->setWorldTransform(frame * toBt(c->offsetPosition_, c->offsetRotation_));
    }
}

void PhysicsWorld::syncBodiesOut() {
    for (RigidBody* b : bodies_) {
        if (!b->body_ || b->isKinematic) continue;
        const btTransform& frame = b->body_->getWorldTransform();
        const Quat q = toQuat(frame.getRotation());
        const Vec3 p = toVec(frame.getOrigin()) - q * b->centerOfMass;
        b->transform().setPositionAndRotation(p, q);
        // Read back what the hierarchy made of it, so the next step sees no teleport.
        b->writtenPosition_ = b->transform().position();
        b->writtenRotation_ = b->transform().rotation();
    }
}

void PhysicsWorld::destroyConstraint(ConfigurableJoint& j) {
    if (j.constraint_) dynamics_->removeConstraint(j.constraint_.get());
    if (j.point_) dynamics_->removeConstraint(j.point_.get());
    j.constraint_.reset();
    j.point_.reset();
    j.builtBody_ = nullptr;
    j.builtConnected_ = nullptr;
}

void PhysicsWorld::updateJoint(ConfigurableJoint& j) {
    RigidBody* own = j.body();
    RigidBody* other = j.connectedBody.get();
    if (own && (!own->registered_ || !own->body_)) own = nullptr;
    if (other && (!other->registered_ || !other->body_ || other == own)) other = nullptr;
    if (j.constraint_ && j.builtBody_ == own && j.builtConnected_ == other) return;
    destroyConstraint(j);
    if (!own || !other) return;

    btRigidBody& a = *own->body_;
    btRigidBody& b = *other->body_;
    const Vec3 ownScale = absScale(own->transform());
    btTransform frameA;
    frameA.setIdentity();
    frameA.setOrigin(toBt(j.anchor * ownScale - own->centerOfMass));
    btTransform frameB;
    if (j.autoConfigureConnectedAnchor) {
        // The bodies' present relative pose is the joint's rest pose.
        frameB = b.getWorldTransform().inverse() * a.getWorldTransform() * frameA;
    } else {
        frameB.setIdentity();
        frameB.setBasis(b.getWorldTransform().getBasis().transpose() *
                        a.getWorldTransform().getBasis());
        frameB.setOrigin(
            toBt(j.connectedAnchor * absScale(other->transform()) - other->centerOfMass));
    }
    // Yaw first, pitch in the middle: only the middle axis is bounded to ±90°, and a
    // trailer needs the full yaw range.
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_YXZ);
    auto range = [](JointMotion m, float half, float& lo, float& hi) {
        switch (m) {
        case JointMotion::Locked:
            lo = hi = 0;
            break;
        case JointMotion::Limited:
            lo = -std::fabs(half);
            hi = std::fabs(half);
            break;
        case JointMotion::Free:
            lo = 1;
            hi = -1;
            break; // Bullet reads lo > hi as free
        }
    };
    btVector3 lo, hi;
    range(j.xMotion, j.linearLimit, lo[0], hi[0]);
    range(j.yMotion, j.linearLimit, lo[1], hi[1]);
    range(j.zMotion, j.linearLimit, lo[2], hi[2]);
    const float erp = std::clamp(j.limitStiffness, 0.01f, 1.0f);
    if (j.xMotion == JointMotion::Locked && j.yMotion == JointMotion::Locked &&
        j.zMotion == JointMotion::Locked) {
        // A hitch: the point holds the linear axes, the constraint only the angular ones.
        j.point_ = std::make_unique<HitchPoint>(a, b, frameA.getOrigin(), frameB.getOrigin(), erp);
        lo = btVector3(1, 1, 1);
        hi = btVector3(-1, -1, -1);
    }
    c->setLinearLowerLimit(lo);
    c->setLinearUpperLimit(hi);
    const float rad = 3.14159265f / 180.0f;
    range(j.angularXMotion, std::min(std::fabs(j.angularXLimit), 85.0f) * rad, lo[0], hi[0]);
    range(j.angularYMotion, j.angularYLimit * rad, lo[1], hi[1]);
    range(j.angularZMotion, j.angularZLimit * rad, lo[2], hi[2]);
    if (j.angularXMotion == JointMotion::Free) { // the middle axis cannot be fully free
        lo[0] = -85.0f * rad;
        hi[0] = 85.0f * rad;
    }
    c->setAngularLowerLimit(lo);
    c->setAngularUpperLimit(hi);
    for (int axis = 0; axis < 3; ++axis) {
        j.angularLower_[axis] = lo[axis];
        j.angularUpper_[axis] = hi[axis];
        j.limitEngaged_[axis] = true;
    }
    for (int axis = 0; axis < 6; ++axis)
        c->setParam(BT_CONSTRAINT_STOP_ERP, erp, axis);
    dynamics_->addConstraint(c.get(), true);
    if (j.point_) dynamics_->addConstraint(j.point_.get(), true);
    a.activate(true);
    b.activate(true);
    j.constraint_ = std::move(c);
    j.builtBody_ = own;
    j.builtConnected_ = other;
}

void PhysicsWorld::fixedStep(float stepSeconds) {
    ++steps_;
    if (topologyDirty_) rebuildTopology();
    syncBodiesIn();
    for (ConfigurableJoint* j : joints_) {
        updateJoint(*j);
        j->engageNearLimits(stepSeconds);
    }
    wheelBodies_.clear();
    for (WheelCollider* w : wheels_)
        wheelBodies_.push_back(w->attachedRigidbody());
    gatherWheelGround();
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        const int onBody =
            static_cast<int>(std::count(wheelBodies_.begin(), wheelBodies_.end(), wheelBodies_[i]));
        wheels_[i]->applyForces(*this, stepSeconds, onBody);
    }
    dynamics_->stepSimulation(stepSeconds, 0);
    syncBodiesOut();
    for (WheelCollider* w : wheels_)
        w->placeModel(stepSeconds);
    contacts_.afterStep(*dispatcher_);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, const RigidBody* ignore) const {
    if (glm::length(direction) <= 0 || maxDistance <= 0) return std::nullopt;
    btVector3 from, to;
    rayEnds(origin, direction, maxDistance, from, to);
    RayQueryHit hit;
    if (!closestRayHit(*dynamics_, from, to, SolidFilter(ignore), rayStack_, hit))
        return std::nullopt;
    return toRaycastHit(from, to, maxDistance, hit);
}

std::optional<RaycastHit> PhysicsWorld::toRaycastHit(const btVector3& from, const btVector3& to,
                                                     float maxDistance,
                                                     const RayQueryHit& hit) const {
    RaycastHit out;
    out.point = toVec(from.lerp(to, hit.fraction));
    out.normal = glm::normalize(toVec(hit.normal));
    out.distance = hit.fraction * maxDistance;
    const btCollisionObject* o = hit.object;
    out.collider = colliderOf(o, hit.childIndex);
    out.rigidbody = owningBody(o);
    return out;
}

// ---- wheel rays ---------------------------------------------------------------------

namespace {
// Bodies whose wheels lie within this span of each other (a truck and its trailer) share
// one gathering; further apart, each gathers its own.
constexpr float kWheelGroupSpan = 40.0f;
// Slack round the rays' bounds, metres.
constexpr float kWheelGroupMargin = 0.05f;
} // namespace

void PhysicsWorld::gatherWheelGround() {
    wheelGround_.clear();
    wheelRayBounds_.clear();
    wheelRayOwner_.assign(wheels_.size(), -1);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider& w = *wheels_[i];
        w.rayGroup_ = -1;
        Vec3 origin, down;
        float reach = 0;
        if (!w.groundRay(wheelBodies_[i], origin, down, reach)) continue;
        btVector3 from, to;
        rayEnds(origin, down, reach, from, to);
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        int entry = -1;
        for (std::size_t e = 0; e < wheelRayBounds_.size(); ++e)
            if (wheelRayBounds_[e].body == wheelBodies_[i]) entry = static_cast<int>(e);
        if (entry < 0) {
            entry = static_cast<int>(wheelRayBounds_.size());
            wheelRayBounds_.push_back({wheelBodies_[i], lo, hi, -1, -1});
        } else {
            wheelRayBounds_[static_cast<std::size_t>(entry)].lo.setMin(lo);
            wheelRayBounds_[static_cast<std::size_t>(entry)].hi.setMax(hi);
        }
        wheelRayOwner_[i] = entry;
    }
    // Bodies close together join the first group they fit in (a leader comes before its
    // members, and holds the group's bounds).
    for (std::size_t e = 0; e < wheelRayBounds_.size(); ++e) {
        WheelRayBounds& b = wheelRayBounds_[e];
        b.cluster = static_cast<int>(e);
        for (std::size_t c = 0; c < e; ++c) {
            WheelRayBounds& group = wheelRayBounds_[c];
            if (group.cluster != static_cast<int>(c)) continue;
            btVector3 lo = group.lo, hi = group.hi;
            lo.setMin(b.lo);
            hi.setMax(b.hi);
            const btVector3 span = hi - lo;
            if (span.x() > kWheelGroupSpan || span.z() > kWheelGroupSpan) continue;
            group.lo = lo;
            group.hi = hi;
            b.cluster = static_cast<int>(c);
            break;
        }
    }
    const btVector3 margin(kWheelGroupMargin, kWheelGroupMargin, kWheelGroupMargin);
    for (WheelRayBounds& b : wheelRayBounds_) {
        if (&b == &wheelRayBounds_[static_cast<std::size_t>(b.cluster)])
            b.group = wheelGround_.gather(*dynamics_, b.lo - margin, b.hi + margin,
                                          SolidFilter(nullptr), rayStack_);
        else
            b.group = wheelRayBounds_[static_cast<std::size_t>(b.cluster)].group;
    }
    for (std::size_t i = 0; i < wheels_.size(); ++i)
        if (wheelRayOwner_[i] >= 0)
            wheels_[i]->rayGroup_ =
                wheelRayBounds_[static_cast<std::size_t>(wheelRayOwner_[i])].group;
}

std::optional<RaycastHit> PhysicsWorld::wheelRaycast(int group, const Vec3& origin,
                                                     const Vec3& direction, float maxDistance,
                                                     const RigidBody* ignore) const {
    if (group < 0) return raycast(origin, direction, maxDistance, ignore);
    if (glm::length(direction) <= 0 || maxDistance <= 0) return std::nullopt;
    btVector3 from, to;
    rayEnds(origin, direction, maxDistance, from, to);
    RayQueryHit hit;
    if (!wheelGround_.closestHit(group, from, to, SolidFilter(ignore), rayStack_, hit))
        return std::nullopt;
    return toRaycastHit(from, to, maxDistance, hit);
}

} // namespace engine
