/*
 * Walks passengers onto the bus, to their seats and off again, and animates their bodies. A second
 * after starting, manController takes the way points and seats from the active truck; then each
 * update picks a target from the doors, arrived, drop and pointIndex, steps toward it and plays
 * the state's name. walkCycle reads that name back from its animator and poses the limbs, so the
 * two are tied only by the state names.
 */
#include "missions/passenger.h"

#include <algorithm>
#include <cmath>

#include "missions/bus_doors.h"
#include "missions/bus_stop.h"
#include "platform/core/game_time.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/animator.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_manager.h"

namespace game {

namespace {

engine::GameObject* currentTruck(engine::World& world) {
    engine::VehicleManager* m = engine::VehicleManager::find(world);
    engine::VehicleController* v = m ? m->activePlayerVehicle.get() : nullptr;
    return v ? v->gameObject() : nullptr;
}

// These strings are the animator's state names, and walkCycle compares against "walk" and "sit",
// so a rename has to be made in both places. A value outside the enum gives null, which iAmDoing
// ignores.
const char* stateName(state s) {
    switch (s) {
    case state::walk:
        return "walk";
    case state::sit:
        return "sit";
    case state::idle:
        return "idle";
    }
    return nullptr;
}

} // namespace

// --- myWayPoints ---------------------------------------------------------------------

void myWayPoints::reflect(engine::TypeBuilder<myWayPoints>& t) {
    t.field("allWayPoints", &myWayPoints::allWayPoints)
        .field("dropWayPoints", &myWayPoints::dropWayPoints);
}

void myWayPoints::awake() {
    // The last one to awake holds instance. Passengers do not use it here: they take the component
    // from the truck itself.
    instance = this;
}

// --- manController -------------------------------------------------------------------

void manController::reflect(engine::TypeBuilder<manController>& t) {
    t.field("myState", &manController::myState)
        .field("moveSpeed", &manController::moveSpeed)
        .field("direction", &manController::direction)
        .field("mySpeed", &manController::mySpeed)
        .field("walk", &manController::walk)
        .field("idle", &manController::idle)
        .field("sit", &manController::sit)
        .field("myAnim", &manController::myAnim)
        .field("busWayPoint", &manController::busWayPoint)
        .field("pointIndex", &manController::pointIndex)
        .field("mySeatIndex", &manController::mySeatIndex)
        .field("seats", &manController::seats)
        .field("myPickPoint", &manController::myPickPoint)
        .field("myDropPoint", &manController::myDropPoint)
        .field("arrived", &manController::arrived)
        .field("drop", &manController::drop);
    t.op("waypoit", &manController::waypoit);
}

void manController::start() {
    iAmDoing(myState);
    // The name matches the operation registered in reflect. Until it runs, busWayPoint and seats
    // keep what the scene gave them.
    invoke("waypoit", 1.0f);
}

void manController::waypoit() {
    engine::GameObject* truck = currentTruck(world());
    if (!truck) return;
    busWayPoint = truck->getComponent<myWayPoints>();
    // The seat holder is found by position, not name: the first child of the truck's first child.
    // Reordering the truck's hierarchy changes what passengers take for seats.
    engine::Transform* first = truck->transform().child(0);
    engine::Transform* holder = first ? first->child(0) : nullptr;
    seats = holder ? &holder->gameObject() : nullptr;
}

// Derives the three flags and the speed from the state, so only walking gives a speed. It does not
// store the state in myState.
void manController::iAmDoing(state s) {
    const char* name = stateName(s);
    if (!name) return;
    walk = s == state::walk;
    sit = s == state::sit;
    idle = s == state::idle;
    mySpeed = walk ? moveSpeed : 0.0f;
    if (auto* a = myAnim.get()) a->play(name);
}

// Moves one frame's step and does not report arrival: update keeps aiming at the same point until
// pointIndex or the flags change.
void manController::stepToward(const engine::Vec3& target) {
    engine::Transform& t = transform();
    const engine::Vec3 at = t.position();
    // Turn to face the point on the level (a figure stays upright), then step forward.
    const engine::Vec3 flat{target.x, at.y, target.z};
    // Right on top of the point there is no direction to look in, so the old heading is kept.
    if (glm::length(flat - at) > 1e-3f) t.lookAt(flat);
    const float step = mySpeed * time().deltaTime();
    // direction is in the figure's own space, so the turn must come first: (0, 0, 1) then leads
    // toward the target.
    engine::Vec3 next = at + t.transformDirection(direction) * step;
    // Up or down the bus's steps toward the point's height, no faster than walking.
    const float climb = target.y - at.y;
    // Replaces the height the step gave. With a step of 0.04, a climb of 0.3 rises 0.04 and a
    // climb of -0.01 sinks exactly 0.01. mySpeed must not be negative, since clamp needs its low
    // bound below its high one.
    next.y = at.y + std::clamp(climb, -step, step);
    t.setPosition(next);
}

void manController::update() {
    // The per-branch trace lines of the original ("1" to "4") are left out: written
    // every frame by every passenger, the kept log would grow for as long as a bus waits.
    gateManager* doors = gateManager::instance.get();
    myWayPoints* points = busWayPoint.get();
    // Boarding and finding a seat go on only while the doors are open; closing them stops a
    // passenger where it is.
    if (doors && doors->open) {
        if (myState == state::walk && !arrived) {
            if (points) {
                // Past the last way point there is nowhere further to aim.
                if (pointIndex >= 0 && pointIndex < static_cast<int>(points->allWayPoints.size()))
                    if (engine::GameObject* p =
                            points->allWayPoints[static_cast<std::size_t>(pointIndex)].get())
                        stepToward(p->transform().position());
            }
        } else if (points && arrived && !drop) {
            // This branch does not look at myState. Once the state is no longer walk, mySpeed is 0
            // and the figure only turns toward the seat.
            engine::GameObject* holder = seats.get();
            engine::Transform* seat = holder ? holder->transform().child(mySeatIndex) : nullptr;
            if (seat) stepToward(seat->position());
        }
    }
    // Getting off does not depend on the doors. With arrived set, the block above leaves a
    // dropping passenger alone. pointIndex is shared with the boarding list, so it has to suit
    // dropWayPoints by the time drop is set.
    if (myState == state::walk &&
        (gameObject()->compareTag("drop") || gameObject()->compareTag("change"))) {
        if (drop && points) {
            if (pointIndex >= 0 && pointIndex < static_cast<int>(points->dropWayPoints.size()))
                if (engine::GameObject* p =
                        points->dropWayPoints[static_cast<std::size_t>(pointIndex)].get())
                    stepToward(p->transform().position());
        }
    }
    // Runs after the moves, so a new myState affects mySpeed from the next frame: the first frame
    // of walking still steps at 0.
    iAmDoing(myState);
}

// --- walkCycle -----------------------------------------------------------------------

void walkCycle::reflect(engine::TypeBuilder<walkCycle>& t) {
    t.field("animator", &walkCycle::animator)
        .field("leftLeg", &walkCycle::leftLeg)
        .field("rightLeg", &walkCycle::rightLeg)
        .field("leftArm", &walkCycle::leftArm)
        .field("rightArm", &walkCycle::rightArm)
        .field("torso", &walkCycle::torso)
        .field("stepsPerSecond", &walkCycle::stepsPerSecond)
        .field("swingDegrees", &walkCycle::swingDegrees)
        .field("sitDrop", &walkCycle::sitDrop);
}

void walkCycle::update() {
    engine::Animator* a = animator.get();
    // Mixing with a temporary makes the result a string of its own, which the reference keeps
    // alive until update ends.
    const std::string& s = a ? a->currentState() : std::string();
    const bool walking = s == "walk";
    const bool sitting = s == "sit";
    float legs = 0, arms = 0;
    if (walking) {
        // Half a sine wave is one step: at 2 steps per second, 0.5 s adds pi. The phase returns to
        // 0 when walking stops, so the next walk starts with the legs together.
        phase_ += time().deltaTime() * stepsPerSecond * 3.14159265f;
        legs = std::sin(phase_) * swingDegrees;
        arms = -legs * 0.8f;
    } else {
        phase_ = 0;
    }
    // Replaces the limb's whole local rotation, so one modelled with a turn of its own loses it.
    // Unset limbs are skipped.
    auto swing = [](const engine::Ref<engine::GameObject>& limb, float degrees) {
        if (engine::GameObject* o = limb.get()) o->transform().setLocalEulerAngles({degrees, 0, 0});
    };
    // Seated: thighs forward, arms resting on the lap.
    swing(leftLeg, sitting ? -90.0f : legs);
    swing(rightLeg, sitting ? -90.0f : -legs);
    swing(leftArm, sitting ? -40.0f : arms);
    swing(rightArm, sitting ? -40.0f : -arms);
    if (engine::GameObject* o = torso.get()) {
        engine::Vec3 p = o->transform().localPosition();
        // A negative value means the rest height is not yet read, so it has to be zero or above.
        // Working from it keeps offsets from adding up over frames; a 30 degree swing lifts the
        // torso by 0.045.
        if (torsoRestY_ < 0) torsoRestY_ = p.y;
        // A little bob with each step; down onto the seat when sitting.
        p.y = torsoRestY_ + (sitting ? -sitDrop : walking ? std::fabs(legs) * 0.0015f : 0.0f);
        o->transform().setLocalPosition(p);
    }
}

} // namespace game
