/*
 * Runs one enemy's attacks, chase and death. update handles timers, shots and grenade throws,
 * fixedUpdate steers chasing bodies, and onCollisionEnter deals ram damage both ways. Damage to
 * the enemy passes through takeDamage, which asks vulnerable first and ends in die, where the
 * level's counter is told. The truck is looked up afresh through ArmouredTruck::active rather than
 * stored.
 */
#include "play/track/enemy.h"

#include <algorithm>
#include <cmath>

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/core/game_time.h"
#include "platform/core/world.h"
#include "platform/media/particle_system.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "play/track/armoured_truck.h"
#include "play/track/enemy_counter.h"
#include "play/track/track_combat.h"

namespace game {

void Enemy::reflect(engine::TypeBuilder<Enemy>& t) {
    t.field("combat", &Enemy::combat)
        .field("kind", &Enemy::kind)
        .field("baseHealth", &Enemy::baseHealth)
        .field("countsAsTask", &Enemy::countsAsTask)
        .field("shotDamage", &Enemy::shotDamage)
        .field("shotSeconds", &Enemy::shotSeconds)
        .field("shootRangeMetres", &Enemy::shootRangeMetres)
        .field("gernadeDamage", &Enemy::gernadeDamage)
        .field("gernadeSeconds", &Enemy::gernadeSeconds)
        .field("gernadeRangeMetres", &Enemy::gernadeRangeMetres)
        .field("chaseSpeed", &Enemy::chaseSpeed)
        .field("chaseRangeMetres", &Enemy::chaseRangeMetres)
        .field("ramDamage", &Enemy::ramDamage)
        .field("muzzle", &Enemy::muzzle)
        .field("gernade", &Enemy::gernade)
        .field("explosion", &Enemy::explosion);
    t.op("takeDamage", &Enemy::takeDamage);
}

bool Enemy::alive() const {
    return !dead_ && isActiveAndEnabled();
}

// Health is scaled by the stored difficulty: 60 at toughness 1.5 gives 90. The first shot waits
// between 0.5 and about 0.93 of shotSeconds depending on creation order, so 0.75 s to 1.39 s for a
// value of 1.5.
void Enemy::start() {
    const int difficulty = stored::getInt(world(), keys::Difficulty);
    const float toughness = combat ? TrackCombat::at(combat->enemyToughness, difficulty, 1) : 1;
    health = baseHealth * toughness;
    // Gunners do not all fire in the same frame.
    shotTimer_ = shotSeconds * (0.5f + 0.5f * static_cast<float>(creationOrder() % 7) / 7);
    gernadeTimer_ = gernadeSeconds;
    if (muzzle) muzzle->setActive(false);
    if (gernade) gernade->setActive(false);
}

bool Enemy::vulnerable() const {
    if (!alive()) return false;
    if (!countsAsTask) return true;
    EnemyCounter* counter = EnemyCounter::_instance.get();
    // Without a counter in the scene, a task target can be damaged from the start.
    return !counter || counter->EnemiesLeft == 0;
}

void Enemy::takeDamage(float amount) {
    if (!vulnerable() || !(amount > 0)) return;
    health -= amount;
    if (health <= 0) die();
}

// dead_ is set first, so nothing that follows can kill the enemy a second time. The explosion is
// an object of its own, placed and played here because the enemy itself is switched off next.
void Enemy::die() {
    dead_ = true;
    if (engine::GameObject* boom = explosion.get()) {
        boom->transform().setPosition(transform().position());
        boom->setActive(true);
        if (auto* p = boom->getComponent<engine::ParticleSystem>()) p->play();
    }
    gameObject()->setActive(false);
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (!counter) return;
    if (countsAsTask)
        counter->TaskDec();
    else
        counter->EnemyDec();
}

void Enemy::update() {
    const float dt = time().deltaTime();
    if (dt <= 0 || dead_) return;
    ramCooldown_ = std::max(0.0f, ramCooldown_ - dt);
    if (muzzleLeft_ > 0) {
        muzzleLeft_ -= dt;
        if (muzzleLeft_ <= 0 && muzzle) muzzle->setActive(false);
    }
    // Runs before the truck checks, so a grenade already in the air still finishes its flight
    // after the truck is destroyed.
    updateGernade(dt);
    ArmouredTruck* truck = ArmouredTruck::active(world());
    if (!truck || truck->destroyed()) return;
    const float d = glm::distance(truck->transform().position(), transform().position());
    if (shotDamage > 0 && d <= shootRangeMetres) {
        // The timer runs only while the truck is in range and holds its value outside, so leaving
        // and coming back does not restart the wait.
        shotTimer_ -= dt;
        if (shotTimer_ <= 0) {
            shotTimer_ = shotSeconds;
            truck->takeDamage(shotDamage, DamageCause::Fire);
            if (muzzle) muzzle->setActive(true);
            muzzleLeft_ = 0.1f;
        }
    }
    // flight_ is negative while no grenade is in the air, which limits each enemy to one at a
    // time.
    if (gernadeDamage > 0 && d <= gernadeRangeMetres && flight_ < 0) {
        gernadeTimer_ -= dt;
        if (gernadeTimer_ <= 0) {
            gernadeTimer_ = gernadeSeconds;
            flight_ = 0;
            throwFrom_ = transform().position() + engine::Vec3(0, 2, 0);
            // Aimed where the truck is now: a truck that keeps moving gets away.
            throwTo_ = truck->transform().position();
        }
    }
}

void Enemy::updateGernade(float dt) {
    if (flight_ < 0) return;
    flight_ += dt;
    // k is the share of the flight done, capped at 1 so that a long frame cannot carry the grenade
    // past its target.
    const float k = std::min(flight_ / kGernadeFlightSeconds, 1.0f);
    if (engine::GameObject* g = gernade.get()) {
        g->setActive(true);
        engine::Vec3 p = throwFrom_ + (throwTo_ - throwFrom_) * k;
        // The arc adds nothing at either end and 2 m at the middle, 0.7 s into the flight.
        p.y += 8 * k * (1 - k);
        g->transform().setPosition(p);
    }
    if (k < 1) return;
    flight_ = -1;
    if (gernade) gernade->setActive(false);
    // The hit is decided on landing, by the truck's distance from the point aimed at when the
    // grenade was thrown.
    ArmouredTruck* truck = ArmouredTruck::active(world());
    if (truck && glm::distance(truck->transform().position(), throwTo_) <= kGernadeBlastMetres)
        truck->takeDamage(gernadeDamage, DamageCause::Gernade);
}

void Enemy::fixedUpdate() {
    if (dead_ || chaseSpeed <= 0) return;
    auto* body = gameObject()->getComponent<engine::RigidBody>();
    ArmouredTruck* truck = ArmouredTruck::active(world());
    if (!body || !truck || truck->destroyed()) return;
    engine::Vec3 to = truck->transform().position() - transform().position();
    to.y = 0;
    const float d = glm::length(to);
    // The lower limit also keeps the division below away from zero when the truck is almost on top
    // of the enemy.
    if (d > chaseRangeMetres || d < 0.5f) return;
    to /= d;
    // Only x and z are replaced; the vertical speed is kept so that falling still works.
    engine::Vec3 v = body->velocity();
    v.x = to.x * chaseSpeed;
    v.z = to.z * chaseSpeed;
    body->setVelocity(v);
    const float yaw = std::atan2(to.x, to.z) * 180 / 3.14159265f;
    transform().setRotation(engine::quatFromEulerDegrees({0, yaw, 0}));
}

void Enemy::onCollisionEnter(const engine::Collision& c) {
    if (dead_ || !c.gameObject || !c.gameObject->compareTag("Player")) return;
    ArmouredTruck* truck = c.gameObject->getComponent<ArmouredTruck>();
    if (!truck) truck = ArmouredTruck::active(world());
    const float kmh = glm::length(c.relativeVelocity) * 3.6f;
    // The truck is hurt at any contact speed, but at most once a second, so repeated bumps do not
    // drain it at once. ramCooldown_ is counted down in update.
    if (truck && ramCooldown_ <= 0) {
        truck->takeDamage(ramDamage, DamageCause::Ram);
        ramCooldown_ = 1;
    }
    // A fast enough ram flattens posts and gunners; vehicles take damage by the speed.
    if (kmh < kRamKillKmh) return;
    // A vehicle hit at 40 km/h takes 120. For the other kinds, one more than the remaining health
    // always kills, though takeDamage still spares a task target that is not yet vulnerable.
    takeDamage(kind == Vehicle ? kmh * 3 : health + 1);
}

} // namespace game
