#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_tags.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

using namespace physics_detail;

ContactTracker::ContactTracker(PhysicsWorld& physics) : physics_(physics) {
    // Room for a busy level's pairs from the start: lists that grow to their peak in
    // the middle of a level allocate in its frames (a bus stop with its passengers, a
    // trailer coupling).
    // The receivers of a call are gathered per depth of calls made from inside calls (a
    // nitro taken inside a trigger's enter removes its collider, whose exits go out from
    // there): a truck's object alone holds dozens of components.
    constexpr std::size_t kPairs = 256, kReceivers = 128, kCallDepths = 4;
    pairs_.reserve(kPairs);
    current_.reserve(kPairs);
    next_.reserve(kPairs);
    events_.reserve(kPairs);
    owedScratch_.reserve(kPairs);
    receivers_.resize(kCallDepths);
    for (auto& list : receivers_)
        list.reserve(kReceivers);
}

Collider* ContactTracker::resolve(const btCollisionObject* object, int childIndex) const {
    return object ? colliderOf(object, childIndex) : nullptr;
}

ContactTracker::Pair* ContactTracker::find(std::uint64_t a, std::uint64_t b) {
    Pair key;
    key.a = a;
    key.b = b;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    return it != pairs_.end() && it->sameAs(key) ? &*it : nullptr;
}

void ContactTracker::afterStep(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps points a little apart too. A pair starts when it touches and
            // lasts while it is within a hair of touching, so a body resting on another
            // (or on a trigger's edge) does not flicker in and out.
            if (pt.getDistance() > kHoldDistance) continue;
            Collider* ca = resolve(m->getBody0(), pt.m_index0);
            Collider* cb = resolve(m->getBody1(), pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            Pair pair;
            pair.trigger = ca->isTrigger || cb->isTrigger;
            pair.touching = pt.getDistance() <= 0.0f;
            pair.point = toVec(pt.getPositionWorldOnB());
            pair.normalOnB = toVec(pt.m_normalWorldOnB);
            pair.a = ca->colliderId();
            pair.b = cb->colliderId();
            if (pair.a > pair.b) {
                std::swap(pair.a, pair.b);
                pair.normalOnB = -pair.normalOnB;
            }
            current_.push_back(pair);
        }
    }
    // Points of one pair sort together; the first of them stands for the pair.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        if (!x.sameAs(y)) return x < y;
        if (x.point.x != y.point.x) return x.point.x < y.point.x;
        if (x.point.y != y.point.y) return x.point.y < y.point.y;
        return x.point.z < y.point.z;
    });
    std::size_t kept = 0;
    for (std::size_t k = 0; k < current_.size(); ++k) {
        if (kept > 0 && current_[kept - 1].sameAs(current_[k])) {
            current_[kept - 1].touching = current_[kept - 1].touching || current_[k].touching;
            continue;
        }
        current_[kept++] = current_[k];
    }
    current_.resize(kept);

    // Merge the sorted lists: in both = kept, only in the old = gone, only new = entered
    // (if it touches; a near miss does not start a pair).
    events_.clear();
    next_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j])) {
            if (pairs_[i].trigger && pairs_[i].delivered())
                events_.push_back({Kind::TriggerExit, pairs_[i]});
            ++i;
        } else if (i == pairs_.size() || current_[j] < pairs_[i]) {
            if (current_[j].touching) {
                events_.push_back(
                    {current_[j].trigger ? Kind::TriggerEnter : Kind::ContactEnter, current_[j]});
                next_.push_back(current_[j]);
            }
            ++j;
        } else {
            current_[j].heardA = pairs_[i].heardA;
            current_[j].heardB = pairs_[i].heardB;
            if (current_[j].trigger) {
                events_.push_back({current_[j].delivered() ? Kind::TriggerStay : Kind::TriggerEnter,
                                   current_[j]});
            }
            next_.push_back(current_[j]);
            ++i;
            ++j;
        }
    }
    pairs_.swap(next_);

    // Exits first, then entries, then stays: a pair reads as one event per step.
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        return x.kind != y.kind ? x.kind < y.kind : x.pair < y.pair;
    });
    // The list may not be touched by the calls, so it is moved out while they run.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events)
        dispatch(e);
    events.clear();
    if (events_.empty()) events_.swap(events); // keep the capacity
}

template <class Fn>
void ContactTracker::notifySide(Collider& side, bool includeOwnObject, Fn&& fn, bool stay) {
    // Gather handles first: a call may destroy components or objects.
    if (receivers_.size() <= notifyDepth_) receivers_.resize(notifyDepth_ + 1);
    std::vector<std::weak_ptr<Component>> receivers = std::move(receivers_[notifyDepth_]);
    receivers.clear();
    ++notifyDepth_;
    GameObject* own = side.gameObject();
    // A stay lasts many steps: only the components that listen for it are gathered.
    auto gather = [&](const GameObject& o) {
        for (const auto& c : o.components())
            if (!stay || c->hearsTriggerStay()) receivers.push_back(c);
    };
    if (includeOwnObject && own) gather(*own);
    RigidBody* body = side.attachedRigidbody();
    if (body && body->gameObject() != own && body->gameObject()) gather(*body->gameObject());
    for (auto& weak : receivers) {
        auto c = weak.lock();
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*c);
    }
    --notifyDepth_;
    receivers.clear();
    receivers_[notifyDepth_] = std::move(receivers);
}

void ContactTracker::dispatch(const Event& e) {
    Collider* ca = physics_.colliderById(e.pair.a);
    Collider* cb = physics_.colliderById(e.pair.b);
    if (!ca || !cb) return;
    const std::uint64_t ida = e.pair.a, idb = e.pair.b;
    auto bothAlive = [&] {
        return physics_.colliderById(ida) == ca && physics_.colliderById(idb) == cb;
    };

    switch (e.kind) {
    case Kind::TriggerEnter: {
        Pair* p = find(ida, idb);
        if (!p || p->delivered()) return;
        p->heardA = true; // from here on a removal owes this side an exit
        notifySide(*ca, true, [&](Component& c) { c.onTriggerEnter(*cb); });
        if (!bothAlive() || !(p = find(ida, idb))) return;
        p->heardB = true;
        notifySide(*cb, true, [&](Component& c) { c.onTriggerEnter(*ca); });
        return;
    }
    case Kind::TriggerStay: {
        const Pair* p = find(ida, idb);
        if (!p) return;
        const bool toB = p->heardB;
        if (p->heardA)
            notifySide(
                *ca, true, [&](Component& c) { c.onTriggerStay(*cb); }, true);
        if (toB && bothAlive())
            notifySide(
                *cb, true, [&](Component& c) { c.onTriggerStay(*ca); }, true);
        return;
    }
    case Kind::TriggerExit:
        if (e.pair.heardA) notifySide(*ca, true, [&](Component& c) { c.onTriggerExit(*cb); });
        if (e.pair.heardB && bothAlive())
            notifySide(*cb, true, [&](Component& c) { c.onTriggerExit(*ca); });
        return;
    case Kind::ContactEnter: {
        Pair* p = find(ida, idb);
        if (!p || p->delivered()) return;
        p->heardA = p->heardB = true;
        RigidBody* ba = ca->attachedRigidbody();
        RigidBody* bb = cb->attachedRigidbody();
        // Velocities from before the step: after it the solver has already stopped them.
        const Vec3 va = ba ? stepStartVelocity(*ba) : Vec3(0.0f);
        const Vec3 vb = bb ? stepStartVelocity(*bb) : Vec3(0.0f);
        Collision forA;
        forA.collider = cb;
        forA.gameObject = cb->gameObject();
        forA.rigidbody = bb;
        forA.point = e.pair.point;
        forA.normal = e.pair.normalOnB;
        forA.relativeVelocity = vb - va;
        Collision forB = forA;
        forB.collider = ca;
        forB.gameObject = ca->gameObject();
        forB.rigidbody = ba;
        forB.normal = -e.pair.normalOnB;
        forB.relativeVelocity = va - vb;
        notifySide(*ca, true, [&](Component& c) { c.onCollisionEnter(forA); });
        if (bothAlive()) notifySide(*cb, true, [&](Component& c) { c.onCollisionEnter(forB); });
        return;
    }
    }
}

void ContactTracker::colliderRemoved(Collider& c) {
    const std::uint64_t id = c.colliderId();
    // The list of a traffic car's stop zone falling asleep, kept from call to call (a call
    // made from inside one of its exits finds it taken and makes its own).
    std::vector<Owed> owed = std::move(owedScratch_);
    owed.clear();
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const Pair& p) {
                                    if (p.a != id && p.b != id) return false;
                                    if (p.trigger && p.delivered()) {
                                        const bool selfIsA = p.a == id;
                                        owed.push_back({selfIsA ? p.b : p.a,
                                                        selfIsA ? p.heardB : p.heardA,
                                                        selfIsA ? p.heardA : p.heardB});
                                    }
                                    return true;
                                }),
                 pairs_.end());
    // Its own object hears the exit only when the object itself stays in the world and
    // active (just the collider was switched off).
    GameObject* own = c.gameObject();
    const bool ownStays = own && own->activeInHierarchy() && !own->isPendingDestroy();
    for (const Owed& o : owed) {
        Collider* other = physics_.colliderById(o.other);
        if (!other || physics_.colliderById(id) != &c) continue;
        if (o.toOther) notifySide(*other, true, [&](Component& r) { r.onTriggerExit(c); });
        if (o.toSelf && ownStays && physics_.colliderById(o.other) == other)
            notifySide(c, true, [&](Component& r) { r.onTriggerExit(*other); });
    }
    owed.clear();
    if (owed.capacity() > owedScratch_.capacity()) owedScratch_ = std::move(owed);
}

} // namespace engine
