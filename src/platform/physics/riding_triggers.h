// The triggers riding on one body, held by one Bullet object per pair filter (those that
// meet the static solids and those that leave them out), each a compound whose children
// are the triggers' shapes (a group of one holds the shape itself). A bus carries fourteen triggers
// for its passengers: as one object it costs the broadphase one moved bound per step instead of
// fourteen. Each child still names its own collider, so pairs, enters and exits stay per collider.
// Internal to the physics world.
#pragma once

#include <array>
#include <memory>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btTransform;

namespace engine {

class Collider;
class RigidBody;

class RidingTriggers {
  public:
    RidingTriggers(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher,
                   RigidBody& owner);
    ~RidingTriggers();
    RidingTriggers(const RidingTriggers&) = delete;
    RidingTriggers& operator=(const RidingTriggers&) = delete;

    /// Takes in a trigger whose shape and offset from the body's frame are set; it joins
    /// Bullet at the next flush.
    void add(Collider& c);
    /// Lets `c` go at once: its shape may be destroyed right after.
    void remove(Collider& c);
    /// Builds the groups that changed.
    void flush();
    /// Places every group at the body's frame (the children keep their offsets).
    void follow(const btTransform& bodyFrame);
    /// The children's offsets changed (the body's frame moved within it): rebuilt at the
    /// next flush.
    void invalidate();

    RigidBody& owner() const { return owner_; }
    /// The collider of child `childIndex` of a group's object, or null.
    static Collider* colliderAt(const btCollisionObject& object, int childIndex);

  private:
    struct Group {
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCompoundShape> shape;
        std::vector<Collider*> colliders; // child i is colliders[i]
        // A group of one holds its collider's own shape, placed at this offset from the
        // body's frame: a lone passenger's trigger is a plain box, not a compound of one.
        std::unique_ptr<btTransform> loneOffset;
        bool dirty = false;
    };
    static int groupOf(const Collider& c);
    static void place(Group& g, const btTransform& bodyFrame);
    void build(int group);

    btDiscreteDynamicsWorld& world_;
    btCollisionDispatcher& dispatcher_;
    RigidBody& owner_;
    std::array<Group, 2> groups_;
};

} // namespace engine
