// A traffic car on a path: its trigger reaches out in front of it, and while the player's
// truck is in there the car slows to `stopSpeed` (a halt at 0); once the truck has gone
// it drives on at `moveSpeed`.
//
// A car far from the truck cannot be in its way: its stop zone (`zone`) sleeps and its
// body rests while the truck is further than `wakeDistance` away, so cars down the road
// cost the physics next to nothing (0 keeps both awake).
//
// A horn heard near a waiting car (`moveOn`, or `moveOnNear` for every car around a
// point) makes it drive on for `yieldSeconds` whether the truck is in front of it or
// not, so a car that stands across the road can be sent on its way.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class PathFollower;
class RigidBody;
class World;
} // namespace engine

namespace game {

class controller : public engine::Behaviour {
    HR_TYPE(controller, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<controller>& t);

    engine::Ref<engine::PathFollower> mMove;
    /// Metres per second while the truck is in front, and on an open road.
    float stopSpeed = 0.0f;
    float moveSpeed = 8.0f;
    /// Game seconds a car told to move on ignores the truck in front of it.
    float yieldSeconds = 3.0f;
    /// The trigger in front of the car, and how near the truck must be for it to wake, m.
    engine::Ref<engine::Collider> zone;
    float wakeDistance = 0.0f;

    void start() override;
    void update() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    /// Drives on at `moveSpeed` for `yieldSeconds`, the truck in front or not.
    void moveOn();
    /// Waiting for the truck in front of it.
    bool waiting() const;
    /// Sends on every waiting car within `radiusMetres` of `at`; returns how many.
    static int moveOnNear(engine::World& world, const engine::Vec3& at, float radiusMetres);

  private:
    void wakeOrSleepZone();
    engine::RigidBody* body_ = nullptr; // the car's own, found at start
    float yieldLeft_ = 0.0f;
    float nextWakeCheck_ = 0.0f;
};

} // namespace game
