// Trigger and contact reports, worked out after each physics step and never inside
// Bullet's callbacks:
//   - every touching point of every contact manifold names a pair of colliders (a
//     compound body's point names the collider of the child shape it touched)
//   - pairs are put in canonical order (lower collider id first) and de-duplicated, so a
//     pair reported by several manifolds or points counts once
//   - the pairs are compared with the last step: new ones enter, kept trigger pairs stay,
//     missing trigger pairs exit
//   - the calls go out after the diff, looking every collider up again by id, so a
//     callback may deactivate or destroy objects (its own included)
// A collider that is disabled or destroyed while in a trigger sends its exits at once,
// to the other side and, when only the collider itself went, to its own object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace engine {

class Collider;
class Component;
class PhysicsWorld;

class ContactTracker {
  public:
    /// A pair that touched stays a pair while its shapes are at most this far apart, m.
    static constexpr float kHoldDistance = 0.01f;

    explicit ContactTracker(PhysicsWorld& physics);

    /// Collects this step's pairs, diffs them and makes the calls.
    void afterStep(btCollisionDispatcher& dispatcher);
    /// Sends the exits of a collider that is leaving the world and forgets its pairs.
    void colliderRemoved(Collider& c);

    /// Pairs currently overlapping (triggers) or touching (contacts).
    std::size_t pairCount() const { return pairs_.size(); }

  private:
    struct Pair {
        std::uint64_t a = 0, b = 0; // collider ids, a < b
        bool trigger = false;
        bool touching = false; // this step, not just near
        // Which sides heard the enter call (and so are owed an exit).
        bool heardA = false, heardB = false;
        bool delivered() const { return heardA || heardB; }
        Vec3 point{0.0f};
        Vec3 normalOnB{0.0f, 1.0f, 0.0f}; // points from b toward a
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool sameAs(const Pair& o) const { return a == o.a && b == o.b; }
    };
    enum class Kind { TriggerExit, TriggerEnter, TriggerStay, ContactEnter };
    struct Event {
        Kind kind;
        Pair pair;
    };
    /// The exits a leaving collider owes: to the other side, to itself.
    struct Owed {
        std::uint64_t other;
        bool toOther, toSelf;
    };

    Collider* resolve(const btCollisionObject* object, int childIndex) const;
    Pair* find(std::uint64_t a, std::uint64_t b);
    void dispatch(const Event& e);
    /// Calls `fn` on every live component of the collider's object and of its body's object
    /// (for a `stay`, on those that listen for stays).
    template <class Fn>
    void notifySide(Collider& side, bool includeOwnObject, Fn&& fn, bool stay = false);

    PhysicsWorld& physics_;
    std::vector<Pair> pairs_;   // sorted
    std::vector<Pair> current_; // scratch for a step
    std::vector<Pair> next_;    // scratch for a step
    std::vector<Event> events_;
    // Receivers of the calls being made, one list per nesting level (a call may remove a
    // collider, which sends exits from inside the call), kept to avoid allocating.
    std::vector<std::vector<std::weak_ptr<Component>>> receivers_;
    std::size_t notifyDepth_ = 0;
    std::vector<Owed> owedScratch_;
};

} // namespace engine
