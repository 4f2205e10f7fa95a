/*
 * Drives the player's truck frame by frame: update counts down the weapon and tracer timers, turns
 * the turret, turns input into actions and refreshes the HUD. The turret and Fire both ask
 * aimTarget, so the shot goes where the turret points, and the hit lands at once with the tracer
 * only as its picture. Grenades and health boxes are taken from StoreController before they have
 * any effect. Damage comes in through takeDamage, which sets destroyed_ once and then fails the
 * level through the HUD; after that the actions refuse to run.
 */
#include "play/track/armoured_truck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/saved_progress.h"
#include "common/stored.h"
#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/track/enemy.h"
#include "play/track/gameplay_ui_controller.h"
#include "play/track/track_combat.h"
#include "shop/store_controller.h"

namespace game {

void ArmouredTruck::reflect(engine::TypeBuilder<ArmouredTruck>& t) {
    t.field("combat", &ArmouredTruck::combat)
        .field("weaponIndex", &ArmouredTruck::weaponIndex)
        .field("maxHealth", &ArmouredTruck::maxHealth)
        .field("health", &ArmouredTruck::health)
        .field("turret", &ArmouredTruck::turret)
        .field("tracer", &ArmouredTruck::tracer)
        .field("healthFill", &ArmouredTruck::healthFill)
        .field("healthText", &ArmouredTruck::healthText)
        .field("gernadeText", &ArmouredTruck::gernadeText)
        .field("healthBoxText", &ArmouredTruck::healthBoxText)
        .field("fireAxis", &ArmouredTruck::fireAxis);
    t.op("Fire", &ArmouredTruck::Fire)
        .op("GernadeBtnClick", &ArmouredTruck::GernadeBtnClick)
        .op("HealthBoxBtnClick", &ArmouredTruck::HealthBoxBtnClick);
}

// Prefers a truck that is not destroyed. When there is none it falls back to whatever truck the
// world finds, so callers must check for null and for destroyed().
ArmouredTruck* ArmouredTruck::active(engine::World& world) {
    for (ArmouredTruck* t : world.findObjectsOfType<ArmouredTruck>())
        if (!t->destroyed()) return t;
    return world.findObjectOfType<ArmouredTruck>();
}

// The equipped weapon is read once here, so a change to the stored index during the level has no
// effect on this truck. Any health set beforehand is replaced by maxHealth.
void ArmouredTruck::start() {
    weaponIndex = stored::getInt(world(), keys::SlectedWeaponIndex);
    health = maxHealth;
    if (tracer) tracer->setActive(false);
    refreshTexts();
}

// Without a combat table the damage is 20; the range and rate below have stand-alone values of 60
// and 4 in the same way.
float ArmouredTruck::weaponDamage() const {
    return combat ? TrackCombat::at(combat->weaponDamage, weaponIndex, 20) : 20;
}
float ArmouredTruck::weaponRange() const {
    return combat ? TrackCombat::at(combat->weaponRangeMetres, weaponIndex, 60) : 60;
}
float ArmouredTruck::shotsPerSecond() const {
    const float s = combat ? TrackCombat::at(combat->weaponShotsPerSecond, weaponIndex, 4) : 4;
    // The floor keeps the division in Fire finite: 4 shots per second give a 0.25 s cooldown, and
    // a rate of 0 gives 10 s.
    return std::max(s, 0.1f);
}

// Distances are measured flat, so height counts neither for reach nor for the cone. Returns null
// when no vulnerable enemy qualifies.
Enemy* ArmouredTruck::aimTarget() const {
    const engine::Vec3 at = transform().position();
    const engine::Vec3 ahead = transform().forward();
    // Comparing cosines avoids an acos per enemy. The limit is about 0.77: an enemy 30 degrees off
    // gives 0.87 and passes, one 50 degrees off gives 0.64 and is skipped.
    const float cosCone = std::cos(kAimConeDegrees * 3.14159265f / 180);
    const float reach = weaponRange();
    Enemy* best = nullptr;
    float bestDistance = reach;
    for (Enemy* e : world().findObjectsOfType<Enemy>()) {
        if (!e->vulnerable()) continue;
        engine::Vec3 to = e->transform().position() - at;
        to.y = 0;
        const float d = glm::length(to);
        // bestDistance starts at the weapon's reach, so this one test rejects both what is too far
        // and what is farther than the best so far. The d > 4 test that follows also keeps the
        // division by d away from zero.
        if (d > bestDistance) continue;
        // Something right against the truck counts as ahead, whatever the angle.
        if (d > 4 && glm::dot(to / d, glm::normalize(engine::Vec3(ahead.x, 0, ahead.z))) < cosCone)
            continue;
        best = e;
        bestDistance = d;
    }
    return best;
}

void ArmouredTruck::update() {
    const float dt = time().deltaTime();
    cooldown_ = std::max(0.0f, cooldown_ - dt);
    if (tracerLeft_ > 0) {
        tracerLeft_ -= dt;
        if (tracerLeft_ <= 0 && tracer) tracer->setActive(false);
    }
    Enemy* target = aimTarget();
    if (engine::GameObject* t = turret.get()) {
        // The turret follows the aim, or looks ahead when nothing is in reach.
        engine::Vec3 dir = transform().forward();
        if (target) dir = target->transform().position() - t->transform().position();
        dir.y = 0;
        // A target straight above or below has no flat direction, so the turret keeps its last
        // rotation.
        if (glm::length(dir) > 0.01f) {
            // Yaw 0 looks along +z, hence x before z: a target along +x gives 90 degrees.
            const float yaw = std::atan2(dir.x, dir.z) * 180 / 3.14159265f;
            t->transform().setRotation(engine::quatFromEulerDegrees({0, yaw, 0}));
        }
    }
    // FIRE (held) and the keys of the HUD's two round buttons act only while the level is
    // driven, when those buttons can be pressed: a key must not spend a grenade during the
    // objective card.
    GamePlayUIController* hud = GamePlayUIController::share.get();
    // A scene without the HUD controller counts as being driven.
    if (!hud || hud->driving()) {
        // Fire is called on each frame the axis is held; cooldown_ sets the actual rate.
        if (!destroyed_ && dt > 0 && input().axis(fireAxis) > 0.5f) Fire();
        if (input().keyDown("grenade")) GernadeBtnClick();
        if (input().keyDown("repair")) HealthBoxBtnClick();
    }
    refreshTexts();
}

// The cooldown starts before a target is looked for, so a shot at nothing also has to be waited
// out. The time scale is checked here as well because Fire can be called without going through
// update.
void ArmouredTruck::Fire() {
    if (!isActiveAndEnabled() || destroyed_ || cooldown_ > 0 || time().timeScale() == 0) return;
    cooldown_ = 1.0f / shotsPerSecond();
    Enemy* target = aimTarget();
    if (!target) {
        showTracer(transform().position() + transform().forward() * weaponRange());
        return;
    }
    showTracer(target->transform().position() + engine::Vec3(0, 1, 0));
    target->takeDamage(weaponDamage());
}

// Stretches the tracer object between the turret, or the truck when there is no turret, and the
// point hit. It stays up for kTracerSeconds, until update hides it.
void ArmouredTruck::showTracer(const engine::Vec3& to) {
    engine::GameObject* t = tracer.get();
    if (!t) return;
    const engine::Vec3 from = (turret ? turret->transform().position() : transform().position()) +
                              engine::Vec3(0, 0.5f, 0);
    engine::Vec3 d = to - from;
    const float length = glm::length(d);
    // Too short a line has no usable direction, and dividing by its length could give invalid
    // numbers.
    if (length < 0.01f) return;
    d /= length;
    const float yaw = std::atan2(d.x, d.z) * 180 / 3.14159265f;
    // Rounding can push d.y just past 1, where asin has no result, so it is clamped first.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 180 / 3.14159265f;
    // Position is the midpoint and z scale the full length, which suits a model one unit long
    // centred on its origin: for 60 m the centre lies 30 m out and the scale is 60.
    t->transform().setPosition(from + d * (length / 2));
    t->transform().setRotation(engine::quatFromEulerDegrees({pitch, yaw, 0}));
    t->transform().setLocalScale({1, 1, length});
    t->setActive(true);
    tracerLeft_ = kTracerSeconds;
}

void ArmouredTruck::GernadeBtnClick() {
    // The HUD's buttons are bound to every truck of the scene; only the one in play acts.
    if (!isActiveAndEnabled() || destroyed_ || time().timeScale() == 0) return;
    StoreController* store = StoreController::of(world());
    if (!store || store->TotalGernades < 1) return;
    store->ConsumeGernades(1);
    const engine::Vec3 at = transform().position();
    // The blast is centred on the truck and reaches all round it, with the full damage at any
    // distance up to the radius. Unlike aiming, this distance includes height.
    for (Enemy* e : world().findObjectsOfType<Enemy>())
        if (e->vulnerable() && glm::distance(e->transform().position(), at) <= kGernadeRadiusMetres)
            e->takeDamage(kGernadeDamage);
    refreshTexts();
}

// Refuses at full health, so a box is not spent for nothing.
void ArmouredTruck::HealthBoxBtnClick() {
    if (!isActiveAndEnabled() || destroyed_ || health >= maxHealth || time().timeScale() == 0)
        return;
    StoreController* store = StoreController::of(world());
    if (!store || store->TotalHealthPackets < 1) return;
    store->ConsumeHealthBoxes(1);
    // Healing stops at the maximum: 80 of 100 plus 50 gives 100.
    health = std::min(maxHealth, health + kHealthBoxHeals);
    refreshTexts();
}

void ArmouredTruck::takeDamage(float amount, DamageCause cause) {
    // Written as a negation so that a NaN amount is turned away along with zero and negative ones.
    if (destroyed_ || !(amount > 0)) return;
    health = std::max(0.0f, health - amount);
    refreshTexts();
    if (health > 0) return;
    // Set before the HUD is told, so further hits return at the top and the level is failed only
    // once by this truck.
    destroyed_ = true;
    if (auto* v = gameObject()->getComponent<engine::VehicleController>()) v->canControl = false;
    GamePlayUIController* hud = GamePlayUIController::share.get();
    if (!hud) return;
    // The cause flags go up before LevelFailMethod so they are already set when it runs. Fire and
    // Ram set no flag.
    if (cause == DamageCause::Mine) hud->MineExploded = true;
    if (cause == DamageCause::Gernade) hud->gernadeKill = true;
    hud->LevelFailMethod();
}

void ArmouredTruck::refreshTexts() {
    if (healthFill) healthFill->setFillAmount(maxHealth > 0 ? health / maxHealth : 0);
    // Rounded up, so 0.4 health still reads 1 and the text shows 0 only when nothing is left.
    if (healthText) healthText->text = std::to_string(static_cast<int>(std::ceil(health)));
    const StoreController* store = StoreController::of(world());
    if (gernadeText) gernadeText->text = std::to_string(store ? store->TotalGernades : 0);
    if (healthBoxText) healthBoxText->text = std::to_string(store ? store->TotalHealthPackets : 0);
}

} // namespace game
