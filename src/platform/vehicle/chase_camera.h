// The chase camera: keeps its object behind and above a target (by default the active
// player vehicle) and looks at it. Put a Camera on this object or on a child of it.
// Disable the component to hand the view to another camera behaviour.
//
// Following a vehicle it also: swings ahead into a turn (the vehicle's yaw rate, led by
// `turnLead` seconds) and looks a little in front of it, so the road ahead stays in
// view; swings round to look back once the vehicle has been backing up for a moment;
// comes in front of a wall or a building that stands between it and the vehicle rather
// than seeing through it; and shakes when the vehicle hits something.
//
// The player picks one of three views (the view control, key "view", a gamepad button),
// kept in the run-wide vehicle settings so the next level opens in it:
//   chase  behind and above, as above;
//   cab    from the driver's seat (`cabEye` on the target), looking out along its heading,
//          with the objects of `hideInCab` (the windscreens seen from inside) not drawn;
//   orbit  round the target at the chase distance, turned by dragging ("dragx"/"dragy",
//          pixels since last read, which the camera takes) or the right stick
//          ("lookx"/"looky"); after `orbitReturnSeconds` of driving untouched it swings
//          back behind.
// The level's own cameras take over as before: they disable this component (the cab
// windscreens show again) or show a camera of higher depth, and hand back by enabling it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class VehicleController;
class VehicleImpacts;

class ChaseCamera : public Behaviour {
    HR_TYPE(ChaseCamera, Behaviour)

  public:
    static void reflect(TypeBuilder<ChaseCamera>& t);

    /// What to follow; empty follows the active player vehicle.
    Ref<GameObject> target;
    /// Height above and distance behind the target, metres.
    float height = 4.0f;
    float distance = 10.0f;
    /// The point looked at, metres above the target.
    float lookAtHeight = 1.5f;
    /// How quickly the camera catches up with where it should be, and with the target's
    /// heading, 1/s (higher is stiffer).
    float followSpeed = 6.0f;
    float turnSpeed = 3.0f;
    /// Seconds of the target's turning the camera swings ahead by (0 keeps it straight
    /// behind), and how far in front of the target it looks, metres.
    float turnLead = 0.0f;
    float lookAhead = 0.0f;
    /// Looks back along the road while the vehicle has been reversing this many seconds
    /// (0 never).
    float reverseViewAfter = 0.0f;
    /// Space kept in front of a wall that would hide the target, metres (0 sees through).
    float wallMargin = 0.0f;
    /// Shake at the hardest hit, metres.
    float jolt = 0.0f;

    enum View { Chase = 0, Cab = 1, Orbit = 2 };
    static constexpr int kViews = 3;
    /// The driver's eye on the target (its own axes, metres) and how far it looks down,
    /// degrees.
    Vec3 cabEye{-0.55f, 2.75f, 3.2f};
    float cabLookDown = 6.0f;
    /// Hidden while the cab view is on (their renderers and their children's).
    std::vector<Ref<GameObject>> hideInCab;
    /// Orbit: degrees turned per pixel dragged and per second of full stick, and the
    /// seconds of driving untouched before it swings back behind.
    float orbitDegreesPerPixel = 0.3f;
    float orbitDegreesPerSecond = 120.0f;
    float orbitReturnSeconds = 3.0f;

    /// Jumps to the resting place behind the target at once (after a reset or a cut).
    void snap();
    /// The object being followed now, or null.
    GameObject* followed() const;
    /// The shake left from the last hit, metres.
    float shake() const { return shake_; }
    /// The player's view (the run-wide setting).
    int view() const;
    /// The next view, chase → cab → orbit → chase, kept for the rest of the run.
    void nextView();
    void setView(int view);
    /// Its camera (on this object or below it) is the one the screen shows.
    bool onScreen() const;
    /// The orbit's turn away from behind the target, degrees (0 behind).
    float orbitYawDegrees() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

  private:
    void place(float dt, bool immediate, int view);
    void placeInCab(GameObject& t);
    void orbitInput(float dt, const GameObject& t);
    void showCabHidden(bool show);
    void watchHits(GameObject& t, float dt);
    float yaw_ = 0;
    Vec3 rest_{0.0f}; // where the camera sits before any shake
    bool placed_ = false;
    float reversingFor_ = 0;
    float shake_ = 0;
    float shakeTime_ = 0;
    int hitsSeen_ = -1;
    float orbitYaw_ = 0;   // radians away from behind
    float orbitPitch_ = 0; // radians above the chase height's angle
    float untouched_ = 0;  // seconds of driving since the orbit was last turned
    bool cabHidden_ = false;
};

} // namespace engine
