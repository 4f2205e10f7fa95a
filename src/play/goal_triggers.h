// Goal and failure triggers placed in the levels: they decide a level is won or lost
// and hand the result to the gameplay controller.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Behaviour;
class ChaseCamera;
class RigidBody;
} // namespace engine

namespace game {

class GameManager;
class lookat;
class rewardedTimer;

/// The destination of a drive: touching it wins at once; entering its trigger plays the
/// finale (destination camera, fireworks, jingle), stops the truck and wins 7 s later.
class DestinationManager : public engine::Behaviour {
    HR_TYPE(DestinationManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<DestinationManager>& t);

    engine::Ref<GameManager> mGameManager;
    engine::Ref<engine::RigidBody> playerRigidbody;
    engine::Ref<engine::GameObject> fireWorks;
    engine::Ref<engine::GameObject> carCamra;
    engine::Ref<engine::GameObject> DestinationCamra;
    /// The tag that counts as the player.
    std::string Tag = "Player";

    void awake() override;
    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;

    void gameComplete();
    void showFireWorks();
    void stopTheTruck();
};

/// A finish line: brakes the truck, switches to the look-at camera, mutes the music and
/// wins 2 s later.
class finish : public engine::Behaviour {
    HR_TYPE(finish, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<finish>& t);
    engine::Ref<engine::ChaseCamera> dRV_Camera;
    engine::Ref<lookat> lookatt;

    void onTriggerEnter(engine::Collider& other) override;
    void complete();
};

/// A failure zone (a fall): look-at camera, then 2 s later the rescue offer.
class levelFaild : public engine::Behaviour {
    HR_TYPE(levelFaild, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<levelFaild>& t);
    engine::Ref<lookat> cam;
    engine::Ref<engine::ChaseCamera> dRV_Camera;
    engine::Ref<rewardedTimer> RTimer;

    void onTriggerEnter(engine::Collider& other) override;
    void fail();
    /// The truck was put back on the road before the offer opened: forget the fall and
    /// give the driving camera back.
    void cancelFall();

  private:
    bool failPending_ = false;
};

/// Cancels every failure zone's pending rescue offer (a reset just after a fall).
void cancelPendingFalls(engine::World& world);

/// On cargo: when it lands on the ground ("env") the level fails 3 s later, once.
class iamDown : public engine::Behaviour {
    HR_TYPE(iamDown, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<iamDown>& t);
    engine::Ref<engine::GameObject> resetbtn;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fail();
};

/// A trigger that only logs.
class levelup : public engine::Behaviour {
    HR_TYPE(levelup, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<levelup>&) {}
    void onTriggerEnter(engine::Collider& other) override;
};

/// Removes passengers that walk into it.
class destroyMan : public engine::Behaviour {
    HR_TYPE(destroyMan, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<destroyMan>& t) {
        t.field("myTag", &destroyMan::myTag);
    }
    std::string myTag;
    void onTriggerEnter(engine::Collider& other) override;
};

/// Mutes (the finish line) or restores (the gameplay controller's EnableSounds) the music
/// the settings controller plays: its player's audio source, and the muted sign that is
/// that player's first child.
void setLevelMusicMuted(engine::World& world, bool muted);

} // namespace game
