/*
 * Handles two things the player can drive into: a mine that explodes and damages the truck, and a
 * pickup that completes a task. Both react only to colliders tagged Player and work once, the mine
 * by deactivating itself and the pickup through its picked flag.
 */
#include "play/track/mine.h"

#include "platform/core/world.h"
#include "platform/media/particle_system.h"
#include "platform/physics/collider.h"
#include "play/track/armoured_truck.h"
#include "play/track/enemy_counter.h"

namespace game {

void Mine::reflect(engine::TypeBuilder<Mine>& t) {
    t.field("damage", &Mine::damage).field("explosion", &Mine::explosion);
}

void Mine::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    ArmouredTruck* truck = other.gameObject()->getComponent<ArmouredTruck>();
    // The collider may sit on a child of the truck, so the parents are searched too. With no truck
    // found the mine still explodes but deals no damage.
    if (!truck) truck = other.gameObject()->getComponentInParent<ArmouredTruck>();
    if (engine::GameObject* boom = explosion.get()) {
        boom->transform().setPosition(transform().position());
        boom->setActive(true);
        if (auto* p = boom->getComponent<engine::ParticleSystem>()) p->play();
    }
    gameObject()->setActive(false);
    if (truck) truck->takeDamage(damage, DamageCause::Mine);
}

void TaskPickup::reflect(engine::TypeBuilder<TaskPickup>& t) {
    t.field("needsEnemiesDone", &TaskPickup::needsEnemiesDone)
        .field("visual", &TaskPickup::visual)
        .field("picked", &TaskPickup::picked);
}

bool TaskPickup::available() const {
    if (picked || !isActiveAndEnabled()) return false;
    if (!needsEnemiesDone) return true;
    EnemyCounter* c = EnemyCounter::_instance.get();
    // A missing counter is treated as enemies still left, so the pickup stays unavailable.
    return c && c->EnemiesLeft == 0;
}

void TaskPickup::update() {
    if (visual) visual->setActive(available());
}

void TaskPickup::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player") || !available()) return;
    // Set before TaskDec so a further entry fails available(). An entry made while the pickup is
    // unavailable is not remembered.
    picked = true;
    if (visual) visual->setActive(false);
    if (EnemyCounter* c = EnemyCounter::_instance.get()) c->TaskDec();
}

} // namespace game
