// A bus passenger: waits at a stop, walks into the bus along its way points to a seat,
// rides along, and walks out along the exit way points at the stop it leaves at.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

class parkManager;

/// What a passenger is doing; the numbers are what the scenes store.
enum class state { idle = 0, sit = 1, walk = 2 };

/// The bus's way-point lists: from the door to the seats, and out of the bus.
class myWayPoints : public engine::Behaviour {
    HR_TYPE(myWayPoints, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<myWayPoints>& t);
    static inline engine::Ref<myWayPoints> instance;

    std::vector<engine::Ref<engine::GameObject>> allWayPoints;
    std::vector<engine::Ref<engine::GameObject>> dropWayPoints;

    void awake() override;
};

class manController : public engine::Behaviour {
    HR_TYPE(manController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<manController>& t);

    state myState = state::idle;
    float moveSpeed = 1.5f;
    /// Walking direction in the passenger's own axes.
    engine::Vec3 direction{0, 0, 1};
    float mySpeed = 0;
    bool walk = false, idle = false, sit = false;
    engine::Ref<engine::Animator> myAnim;
    engine::Ref<myWayPoints> busWayPoint;
    int pointIndex = 0;
    int mySeatIndex = 0;
    engine::Ref<engine::GameObject> seats;
    engine::Ref<parkManager> myPickPoint;
    engine::Ref<parkManager> myDropPoint;
    bool arrived = false;
    /// Seated, and from now on on the exit path.
    bool drop = false;

    void start() override;
    void update() override;

    void iAmDoing(state s);
    /// Finds the bus's way points and seats on the current truck.
    void waypoit();

  private:
    void stepToward(const engine::Vec3& target);
};

/// Swings a figure's legs and arms while its animator plays "walk", and folds it onto
/// a seat for "sit": the picture a player reads as someone walking or sitting.
class walkCycle : public engine::Behaviour {
    HR_TYPE(walkCycle, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<walkCycle>& t);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> leftLeg, rightLeg, leftArm, rightArm, torso;
    /// Steps per second and the swing of a leg either way, degrees.
    float stepsPerSecond = 1.8f;
    float swingDegrees = 30;
    /// How far the hips drop onto a seat, metres.
    float sitDrop = 0.45f;

    void update() override;

  private:
    float phase_ = 0;
    float torsoRestY_ = -1;
};

} // namespace game
