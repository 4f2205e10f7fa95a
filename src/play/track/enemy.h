// Enemies of the difficulty track: posts, gunners and vehicles. They are destroyed by the
// truck's fire, its grenades or by ramming; gunners shoot, some throw grenades, vehicles
// chase and ram. Each destroyed enemy counts down the level's enemies (or, for a task
// target such as the army tank, completes a task).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class TrackCombat;

class Enemy : public engine::Behaviour {
    HR_TYPE(Enemy, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Enemy>& t);

    enum Kind { Post = 0, Gunner = 1, Vehicle = 2 };
    static constexpr float kRamKillKmh = 18;
    static constexpr float kGernadeFlightSeconds = 1.4f;
    static constexpr float kGernadeBlastMetres = 7;

    std::shared_ptr<TrackCombat> combat;
    int kind = Post;
    /// Health at toughness 1; the difficulty's toughness multiplies it.
    float baseHealth = 60;
    float health = 60;
    /// Destroying it completes a task instead of counting an enemy.
    bool countsAsTask = false;
    /// Shots at the truck within `shootRangeMetres`, every `shotSeconds`.
    float shotDamage = 0;
    float shotSeconds = 1.5f;
    float shootRangeMetres = 45;
    /// A grenade at the truck every `gernadeSeconds` while within `gernadeRangeMetres`.
    float gernadeDamage = 0;
    float gernadeSeconds = 5;
    float gernadeRangeMetres = 35;
    /// Vehicles drive at the truck when it comes within `chaseRangeMetres`.
    float chaseSpeed = 0;
    float chaseRangeMetres = 80;
    /// Damage a ram by this enemy does to the truck.
    float ramDamage = 6;
    engine::Ref<engine::GameObject> muzzle;
    engine::Ref<engine::GameObject> gernade;
    engine::Ref<engine::GameObject> explosion;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void takeDamage(float amount);
    bool dead() const { return dead_; }
    /// Live, shown and not yet destroyed.
    bool alive() const;
    /// Alive and open to damage: a task target only once the level's enemies are down.
    bool vulnerable() const;

  private:
    bool dead_ = false;
    float shotTimer_ = 0;
    float gernadeTimer_ = 0;
    float muzzleLeft_ = 0;
    float flight_ = -1;
    engine::Vec3 throwFrom_{}, throwTo_{};
    float ramCooldown_ = 0;
    void die();
    void updateGernade(float dt);
};

} // namespace game
