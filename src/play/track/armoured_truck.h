// The player's armoured truck on the difficulty track: its health, the turret that fires
// the equipped weapon (aimed at the nearest enemy ahead, since a phone player cannot aim
// and steer at once), and the grenades and health boxes used from the HUD. A destroyed
// truck fails the level with the loss text of what destroyed it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class Enemy;
class TrackCombat;

enum class DamageCause { Fire, Ram, Gernade, Mine };

class ArmouredTruck : public engine::Behaviour {
    HR_TYPE(ArmouredTruck, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ArmouredTruck>& t);

    static constexpr float kAimConeDegrees = 40;
    static constexpr float kTracerSeconds = 0.08f;
    static constexpr float kHealthBoxHeals = 50;
    static constexpr float kGernadeDamage = 150;
    static constexpr float kGernadeRadiusMetres = 30;

    std::shared_ptr<TrackCombat> combat;
    /// The weapon on the turret: "SlectedWeaponIndex" when the level starts.
    int weaponIndex = 0;
    float maxHealth = 100;
    float health = 100;
    engine::Ref<engine::GameObject> turret;
    engine::Ref<engine::GameObject> tracer;
    engine::Ref<engine::Image> healthFill;
    engine::Ref<engine::Text> healthText, gernadeText, healthBoxText;
    /// The input axis the HUD's fire button holds.
    std::string fireAxis = "fire";

    void start() override;
    void update() override;

    /// One shot at the aimed enemy, when the weapon is ready.
    void Fire();
    void GernadeBtnClick();
    void HealthBoxBtnClick();
    void takeDamage(float amount, DamageCause cause);
    bool destroyed() const { return destroyed_; }

    /// The live enemy the turret aims at (nearest within reach and the cone ahead).
    Enemy* aimTarget() const;
    float weaponDamage() const;
    float weaponRange() const;
    float shotsPerSecond() const;

    /// The armoured truck the player drives in this scene, or null.
    static ArmouredTruck* active(engine::World& world);

  private:
    float cooldown_ = 0;
    float tracerLeft_ = 0;
    bool destroyed_ = false;
    void refreshTexts();
    void showTracer(const engine::Vec3& to);
};

} // namespace game
