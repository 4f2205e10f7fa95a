/*
 * Puts a truck back on the track after trouble and offers a rescue after a fall. With a coupled
 * trailer, resetMe returns to the pose last stored by iAmCheckPoint; without one it asks the level
 * to place the truck on its start. resetpoint remembers safe points by their tags, and its
 * putBackOn holds the truck still for half a second. rewardedTimer either fails the level when its
 * countdown ends or reaches putBackOn through rescue. Both reset paths cancel a pending fall
 * before moving the truck. The slow-motion zones work on their own.
 */
#include "vehicle/recovery.h"

#include "ads/ad_manager.h"
#include "common/run_state.h"
#include "common/lookat.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "vehicle/level_link.h"
#include "vehicle/trailer_coupling.h"
#include "vehicle/truck_switch_manager.h"

namespace game {

bool trailerCoupled(engine::World& world) {
    // Only levels with a trailer have a coupling trigger.
    const TruvexJoint* hitch = TruvexJoint::instance.get();
    // The instance is shared by the whole process, so a hitch that belongs to another world must
    // not count as this one's.
    return hitch && &hitch->world() == &world && hitch->attached;
}

// --- checkpoints ----------------------------------------------------------------------

void resetPlayer::reflect(engine::TypeBuilder<resetPlayer>& t) {
    t.field("currentPlayer", &resetPlayer::currentPlayer)
        .field("checkpointergetter", &resetPlayer::checkpointergetter);
    t.op("resetMe", &resetPlayer::resetMe).op("takeTruck", &resetPlayer::takeTruck);
}

void resetPlayer::start() {
    // The truck and the reset control are linked by takeTruck half a second in, not at once; it
    // hands this component to checkPointgeter, which ignores presses while it has no resetPlayer.
    invoke("takeTruck", 0.5f);
}

void resetPlayer::takeTruck() {
    if (auto* tsm = TruckSwitchManager::instance.get()) currentPlayer = tsm->currentTruck;
    if (checkpointergetter) checkpointergetter->resetPlayr = this;
}

void resetPlayer::resetMe() {
    // A truck put back on the road just after a fall is no longer falling.
    if (!trailerCoupled(world())) {
        level::cancelPendingFalls(world());
        level::putTruckOnStart(runState.currentLevel);
        return;
    }
    // With a trailer there is no fallback to the level's start: before the first checkpoint the
    // reset does nothing, and a pending fall stays pending.
    if (!currentCheckPoint.set || !currentPlayer) return;
    level::cancelPendingFalls(world());
    auto* body = currentPlayer->getComponent<engine::RigidBody>();
    // Kinematic while the transform is written, so the simulation does not drive the body during
    // the move. It is dynamic again at once, unlike in putBackOn, which waits half a second.
    if (body) body->isKinematic = true;
    currentPlayer->transform().setPosition(currentCheckPoint.position);
    currentPlayer->transform().setRotation(currentCheckPoint.rotation);
    if (body) body->isKinematic = false;
    // The trailer comes along, still coupled, behind the truck on its new pose: left where
    // it was, the hitch would drag it across the county.
    if (TruvexJoint* hitch = TruvexJoint::instance.get()) hitch->followTruck();
}

void iAmCheckPoint::onTriggerEnter(engine::Collider& other) {
    engine::RigidBody* body = other.attachedRigidbody();
    if (!body || !body->gameObject()->compareTag("Player") || !mReset) return;
    // The pose saved is the checkpoint's own, not the truck's, so the way the marker faces decides
    // the way the truck faces after a reset.
    mReset->currentCheckPoint.take(transform());
}

// --- safe points ----------------------------------------------------------------------

void resetpoint::reflect(engine::TypeBuilder<resetpoint>& t) {
    t.field("Playerholder", &resetpoint::Playerholder)
        .field("checkpoint_text", &resetpoint::checkpoint_text)
        .field("reset_button", &resetpoint::reset_button)
        .field("count", &resetpoint::count);
    t.op("ReSet_Player_ONTRACK", &resetpoint::ReSet_Player_ONTRACK)
        .op("ResetFun", &resetpoint::ResetFun);
}

void resetpoint::start() {
    if (checkpoint_text) checkpoint_text->gameObject()->setActive(false);
    if (reset_button) reset_button->setActive(false);
}

// Both tags store the pose, but only "safepoints" also shows the message and the reset button. A
// later point replaces an earlier one.
void resetpoint::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (o->compareTag("safepoints")) {
        log().info("222");
        CloestTransform.take(o->transform());
        if (checkpoint_text) {
            checkpoint_text->gameObject()->setActive(true);
            checkpoint_text->text = "Your Position is Safe! ";
        }
        if (reset_button) reset_button->setActive(true);
    } else if (o->compareTag("safepoint11")) {
        log().info("111");
        CloestTransform.take(o->transform());
    }
}

void resetpoint::onTriggerExit(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag("safepoints")) return;
    if (checkpoint_text) checkpoint_text->gameObject()->setActive(false);
    // A point of this kind works once and is gone after the truck leaves it. The reset still
    // works, because SavedPose holds a copy of the position and rotation, not a reference to the
    // point.
    o->setActive(false);
}

void resetpoint::ResetFun() {
    putBackOn(CloestTransform);
}

void resetpoint::putBackOn(const SavedPose& pose) {
    if (!pose.set || !Playerholder) return;
    // What moves is the holder's first child, while the vehicle and body stopped below are looked
    // up on this object; the reset relies on both being the same truck.
    engine::Transform* truck = Playerholder->transform().child(0);
    if (!truck) return;
    // Back on the road before a fall's offer opened: the fall no longer counts.
    level::cancelPendingFalls(world());
    truck->setPosition(pose.position);
    truck->setRotation(pose.rotation);
    auto* vehicle = gameObject()->getComponent<engine::VehicleController>();
    auto* body = gameObject()->getComponent<engine::RigidBody>();
    if (vehicle) {
        vehicle->canControl = false;
        vehicle->engineRunning = false;
    }
    // Held kinematic with the engine off, so the truck stays on the pose until restartEngine gives
    // everything back.
    if (body) body->isKinematic = true;
    startRoutine(restartEngine());
}

engine::Routine resetpoint::restartEngine() {
    co_await engine::waitSeconds(0.5f);
    // Looked up again after the wait instead of being carried across it, since a component may
    // have gone in that half second.
    if (auto* vehicle = gameObject()->getComponent<engine::VehicleController>()) {
        vehicle->canControl = true;
        vehicle->engineRunning = true;
    }
    if (auto* body = gameObject()->getComponent<engine::RigidBody>()) body->isKinematic = false;
}

// --- the rescue offer -----------------------------------------------------------------

void rewardedTimer::reflect(engine::TypeBuilder<rewardedTimer>& t) {
    t.field("timee", &rewardedTimer::timee)
        .field("watchvideo_panel", &rewardedTimer::watchvideo_panel)
        .field("istrue", &rewardedTimer::istrue)
        .field("cam", &rewardedTimer::cam)
        .field("dRV_Camera", &rewardedTimer::dRV_Camera)
        .field("timetext", &rewardedTimer::timetext)
        .field("int_TIme", &rewardedTimer::int_TIme)
        .field("ActivePlayers", &rewardedTimer::ActivePlayers);
    t.op("showRewardedVideo", &rewardedTimer::showRewardedVideo)
        .op("watch_btnclicked", &rewardedTimer::watch_btnclicked);
}

void rewardedTimer::awake() {
    instance = this;
}

void rewardedTimer::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void rewardedTimer::update() {
    if (!istrue) return;
    timee -= time().deltaTime();
    // The cast cuts off the fraction, so 5.98 shows as 5. Counting from 6 and ending at 1, the
    // offer lasts about five seconds, not six.
    int_TIme = static_cast<int>(timee);
    log().info("int_time");
    if (timetext) timetext->text = std::to_string(int_TIme);
    if (timee <= 1) {
        // Cleared before the level is told, so the failure is reported once and the next update
        // returns early.
        istrue = false;
        level::failed();
        if (watchvideo_panel) watchvideo_panel->setActive(false);
    }
}

void rewardedTimer::showRewardedVideo() {
    AdManager::ask(world(), 6);
}

void rewardedTimer::watch_btnclicked() {
    // Stops the countdown before it can fail the level and sets it back to 6, ready for another
    // fall.
    int_TIme = 6;
    timee = 6;
    istrue = false;
    if (watchvideo_panel) watchvideo_panel->setActive(false);
    if (dRV_Camera) dRV_Camera->setEnabled(true);
    if (cam) cam->setEnabled(true);
    // The truck must carry a resetpoint of its own; without one the panel closes and the cameras
    // change, but nothing is moved.
    if (ActivePlayers)
        if (auto* rp = ActivePlayers->getComponent<resetpoint>()) rescue(*rp);
    startRoutine(dropLookAt());
}

void rewardedTimer::rescue(resetpoint& truck) {
    if (truck.CloestTransform.set) {
        truck.ResetFun();
        return;
    }
    // A fall before the first safe point: with nowhere to go, the watched video would
    // leave the truck lying in the drop with the offer gone and the level stuck until
    // time runs out. The level's start marker is the safe point of last resort.
    engine::GameObject* start = level::startMarker(runState.currentLevel);
    if (!start) return;
    SavedPose pose;
    pose.take(start->transform());
    // The start pose goes straight to putBackOn and is not stored in CloestTransform, so it never
    // passes for a safe point the truck has reached.
    truck.putBackOn(pose);
}

engine::Routine rewardedTimer::dropLookAt() {
    co_await engine::waitSeconds(0.2f);
    // watch_btnclicked switched this on together with dRV_Camera; after 0.2 s it goes off and the
    // chase camera stays on.
    if (cam) cam->setEnabled(false);
}

// --- slow motion ----------------------------------------------------------------------

void timeScalee::onTriggerStay(engine::Collider&) {
    // Runs again for as long as something stays in the zone; repeating it is harmless because it
    // sets the same values each time.
    engine::GameObject* player = level::activePlayer();
    if (!player || !actionCamera) return;
    actionCamera->target = player;
    actionCamera->gameObject()->setActive(true);
    // At 0.5, one second of game time takes two real seconds, until onTriggerExit sets the scale
    // back to 1.
    time().setTimeScale(0.5f);
    actionCamera->setEnabled(true);
}

void timeScalee::onTriggerExit(engine::Collider&) {
    if (!level::activePlayer() || !actionCamera) return;
    actionCamera->gameObject()->setActive(false);
    time().setTimeScale(1);
    actionCamera->setEnabled(false);
}

} // namespace game
