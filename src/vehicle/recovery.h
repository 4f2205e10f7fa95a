// Putting a truck back on the track: checkpoints (for a truck towing a trailer), safe
// points, the rescue offer after a fall, and slow-motion zones.
#pragma once

#include <memory>

#include "common/lookat.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class ChaseCamera;
class Text;
} // namespace engine

namespace game {

class checkPointgeter;

/// A saved pose (the checkpoint or safe point the truck last passed).
struct SavedPose {
    bool set = false;
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    void take(const engine::Transform& t) {
        set = true;
        position = t.position();
        rotation = t.rotation();
    }
};

/// The scene's checkpoint reset.
class resetPlayer : public engine::Behaviour {
    HR_TYPE(resetPlayer, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<resetPlayer>& t);

    SavedPose currentCheckPoint;
    engine::Ref<engine::GameObject> currentPlayer;
    engine::Ref<checkPointgeter> checkpointergetter;

    void start() override;
    void resetMe();
    void takeTruck();
};

/// A checkpoint trigger: the last one the truck passed is where a reset puts it.
class iAmCheckPoint : public engine::Behaviour {
    HR_TYPE(iAmCheckPoint, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<iAmCheckPoint>& t) {
        t.field("mReset", &iAmCheckPoint::mReset);
    }
    engine::Ref<resetPlayer> mReset;
    void onTriggerEnter(engine::Collider& other) override;
};

/// The checkpoint reset control; forwards to the scene's resetPlayer once it is ready.
class checkPointgeter : public engine::Behaviour {
    HR_TYPE(checkPointgeter, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<checkPointgeter>& t) {
        t.field("resetPlayr", &checkPointgeter::resetPlayr);
        t.op("resetMe", &checkPointgeter::resetMe);
    }
    engine::Ref<resetPlayer> resetPlayr;
    void resetMe() {
        if (resetPlayr) resetPlayr->resetMe();
    }
};

/// On the truck: remembers the last safe point and puts the truck back on it.
class resetpoint : public engine::Behaviour {
    HR_TYPE(resetpoint, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<resetpoint>& t);

    SavedPose CloestTransform;
    engine::Ref<engine::GameObject> Playerholder;
    engine::Ref<engine::Text> checkpoint_text;
    engine::Ref<engine::GameObject> reset_button;
    int count = 0;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void ReSet_Player_ONTRACK() { ResetFun(); }
    void ResetFun();
    /// The safe-point reset onto `pose`: the truck is moved there and its engine stopped
    /// for 0.5 s.
    void putBackOn(const SavedPose& pose);

  private:
    engine::Routine restartEngine();
};

/// The rescue offer: a short countdown in which a rewarded video saves the truck.
class rewardedTimer : public engine::Behaviour {
    HR_TYPE(rewardedTimer, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<rewardedTimer>& t);

    static inline engine::Ref<rewardedTimer> instance;
    float timee = 6;
    engine::Ref<engine::GameObject> watchvideo_panel;
    /// The countdown runs while true.
    bool istrue = false;
    engine::Ref<lookat> cam;
    engine::Ref<engine::ChaseCamera> dRV_Camera;
    engine::Ref<engine::Text> timetext;
    int int_TIme = 6;
    engine::Ref<engine::GameObject> ActivePlayers;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void showRewardedVideo();
    void watch_btnclicked();

  private:
    engine::Routine dropLookAt();
    /// Puts the truck on its last safe point, or on the level's start before it has one.
    void rescue(resetpoint& truck);
};

/// A slow-motion zone with an action camera.
class timeScalee : public engine::Behaviour {
    HR_TYPE(timeScalee, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<timeScalee>& t) {
        t.field("actionCamera", &timeScalee::actionCamera);
    }
    engine::Ref<lookat> actionCamera;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

/// Whether the scene's trailer is coupled to the truck; a level without one is not.
bool trailerCoupled(engine::World& world);

} // namespace game
