/*
 * Turns contacts in the level into its result. DestinationManager and finish report a win to
 * GameManager, iamDown reports a loss, and levelFaild opens the rescue offer instead of failing
 * the level itself. Delayed steps go through invoke, so the finale or the fall can be seen before
 * the result follows. A pending fall is the one delayed step that can be taken back, through
 * cancelPendingFalls.
 */
#include "play/goal_triggers.h"

#include "frontend/setting_controller.h"
#include "common/lookat.h"
#include "platform/core/world.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/game_manager.h"
#include "vehicle/nos.h"
#include "vehicle/recovery.h"

namespace game {

// --- DestinationManager -------------------------------------------------------------

void DestinationManager::reflect(engine::TypeBuilder<DestinationManager>& t) {
    t.field("mGameManager", &DestinationManager::mGameManager)
        .field("playerRigidbody", &DestinationManager::playerRigidbody)
        .field("fireWorks", &DestinationManager::fireWorks)
        .field("carCamra", &DestinationManager::carCamra)
        .field("DestinationCamra", &DestinationManager::DestinationCamra)
        .field("Tag", &DestinationManager::Tag);
    // The strings passed to invoke in this class are among these op names, so a renamed method
    // needs both changed.
    t.op("gameComplete", &DestinationManager::gameComplete)
        .op("showFireWorks", &DestinationManager::showFireWorks)
        .op("stopTheTruck", &DestinationManager::stopTheTruck);
}

void DestinationManager::awake() {
    if (fireWorks) fireWorks->setActive(false);
}

void DestinationManager::start() {
    mGameManager = world().findObjectOfType<GameManager>();
}

// Solid contact wins without the finale: levelComplete is called in the same step, with no
// fireworks, camera change or delay.
void DestinationManager::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag(Tag)) return;
    log().info("inside the CollsionEnter" + c.gameObject->name());
    if (mGameManager) mGameManager->levelComplete();
}

// Entering the trigger runs a timed finale. For an entry at 30 s the camera, fireworks and jingle
// start at 30, the truck is frozen at 31 and the win is reported at 37.
void DestinationManager::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag(Tag)) return;
    log().info("inside the triggerEnter" + o->name());
    showFireWorks();
    // Kept in a field because stopTheTruck runs a second later, without access to this collider.
    playerRigidbody = other.attachedRigidbody();
    invoke("stopTheTruck", 1.0f);
    invoke("gameComplete", 7.0f);
}

void DestinationManager::gameComplete() {
    if (mGameManager) mGameManager->levelComplete();
}

void DestinationManager::showFireWorks() {
    if (DestinationCamra) DestinationCamra->setActive(true);
    if (carCamra) carCamra->setActive(false);
    if (fireWorks) fireWorks->setActive(true);
    if (mGameManager) mGameManager->playLevelCompleteSounds();
}

void DestinationManager::stopTheTruck() {
    if (playerRigidbody) playerRigidbody->isKinematic = true;
}

// --- finish ---------------------------------------------------------------------------

void finish::reflect(engine::TypeBuilder<finish>& t) {
    t.field("dRV_Camera", &finish::dRV_Camera).field("lookatt", &finish::lookatt);
    t.op("complete", &finish::complete);
}

// Muting switches the audio source off and leaves its volume alone. With no settings controller or
// no music source nothing happens; a missing first child skips just the sign.
void setLevelMusicMuted(engine::World& world, bool muted) {
    auto* settings = world.findObjectOfType<SettingController>();
    engine::AudioSource* music = settings ? settings->BGMusic.get() : nullptr;
    if (!music) return;
    music->setEnabled(!muted);
    if (engine::Transform* marker = music->transform().child(0))
        marker->gameObject().setActive(muted);
}

void finish::onTriggerEnter(engine::Collider&) {
    // Queued before the checks below, so the win still arrives 2 s later when there is no active
    // truck to brake and the method returns early.
    invoke("complete", 2.0f);
    setLevelMusicMuted(world(), true);
    if (dRV_Camera) dRV_Camera->setEnabled(false);
    if (lookatt) lookatt->setEnabled(true);
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->ActivePlayers) return;
    if (auto* v = gm->ActivePlayers->getComponent<engine::VehicleController>()) {
        v->brakeInput = 80000;
        v->brakeInput = 40000;
        v->reverseAllowed = true;
    }
    if (auto* n = gm->ActivePlayers->getComponent<nos>()) {
        n->noss = false;
        if (n->nitros) n->nitros->setActive(false);
    }
}

void finish::complete() {
    if (auto* gm = GameManager::instance.get()) gm->levelComplete();
}

// --- levelFaild -----------------------------------------------------------------------

void levelFaild::reflect(engine::TypeBuilder<levelFaild>& t) {
    t.field("cam", &levelFaild::cam)
        .field("dRV_Camera", &levelFaild::dRV_Camera)
        .field("RTimer", &levelFaild::RTimer);
    t.op("fail", &levelFaild::fail);
}

void levelFaild::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    log().info("12121" + other.gameObject()->name());
    if (dRV_Camera) dRV_Camera->setEnabled(false);
    if (cam) cam->setEnabled(true);
    invoke("fail", 2.0f);
    // Opens the window in which cancelFall may undo the fall; fail closes it.
    failPending_ = true;
}

void levelFaild::fail() {
    // Cleared first: once the offer is due, cancelFall must leave the cameras alone.
    failPending_ = false;
    if (RTimer) RTimer->istrue = true;
    if (auto* gm = GameManager::instance.get(); gm && gm->watchvideo_panel)
        gm->watchvideo_panel->setActive(true);
}

// Undoes a fall that is still waiting for its offer. After a fall at 10 s, a reset at 11 s drops
// the queued fail and swaps the cameras back, while one at 13 s finds failPending_ false and
// changes nothing.
void levelFaild::cancelFall() {
    if (!failPending_) return;
    failPending_ = false;
    cancelInvoke("fail");
    if (cam) cam->setEnabled(false);
    if (dRV_Camera) dRV_Camera->setEnabled(true);
}

void cancelPendingFalls(engine::World& world) {
    for (levelFaild* zone : world.findObjectsOfType<levelFaild>())
        zone->cancelFall();
}

// --- iamDown --------------------------------------------------------------------------

void iamDown::reflect(engine::TypeBuilder<iamDown>& t) {
    t.field("resetbtn", &iamDown::resetbtn);
    t.op("fail", &iamDown::fail);
}

void iamDown::start() {
    resetbtn = world().find("reset");
}

void iamDown::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject || !c.gameObject->compareTag("env") || !gameObject()->compareTag("cargo"))
        return;
    transform().setParent(nullptr, true);
    // Losing the cargo tag is what makes the loss count once per object: the next ground contact
    // fails the test above, so a second fail is not queued.
    gameObject()->setTag("change");
    if (resetbtn) resetbtn->setActive(false);
    invoke("fail", 3.0f);
}

void iamDown::fail() {
    if (auto* gm = GameManager::instance.get()) gm->levelFailed();
}

// --- levelup, destroyMan --------------------------------------------------------------

void levelup::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->compareTag("Player"))
        log().info("Collided" + other.gameObject()->name());
}

void destroyMan::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* o = other.gameObject();
    if (!o->compareTag(myTag)) return;
    // Passengers are the bus stops' walkers; anything else tagged alike stays.
    if (o->getComponent("manController")) world().destroy(o);
}

} // namespace game
