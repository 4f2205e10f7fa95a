// The player's driving settings: steering response, less lock at speed, tilt sensitivity
// and dead zone, automatic or manual gears, and the chosen view. Each is stored as the
// position of its choice the moment it is picked, and every scene that carries this
// component hands the stored choices to the vehicle settings (and to the tilt controls)
// when it is created; the gameplay scene's copy also keeps the view the player last chose.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/dropdown.h"

namespace engine {
class World;
}

namespace game {

namespace keys {
inline constexpr const char* SteeringSensitivity = "SteeringSensitivity";
inline constexpr const char* SpeedSteering = "SpeedSteering";
inline constexpr const char* TiltSensitivity = "TiltSensitivity";
inline constexpr const char* TiltDeadZone = "TiltDeadZone";
inline constexpr const char* Gearbox = "Gearbox";
inline constexpr const char* DriveView = "DriveView";
} // namespace keys

/// What each choice means, by its position in the list; positions past either end count
/// as the nearest end.
struct DrivingChoices {
    static constexpr float steering[3] = {0.6f, 1.0f, 1.6f};      // Gentle, Normal, Quick
    static constexpr float speedSteering[3] = {0.0f, 0.5f, 1.0f}; // Off, Half, Full
    static constexpr float tilt[3] = {0.7f, 1.0f, 1.5f};          // Low, Normal, High
    static constexpr float deadZone[3] = {0.02f, 0.05f, 0.12f};   // Small, Normal, Large
    static constexpr int defaultSteering = 1, defaultSpeedSteering = 2, defaultTilt = 1,
                         defaultDeadZone = 1;
};

class DrivingSettings : public engine::Behaviour {
    HR_TYPE(DrivingSettings, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<DrivingSettings>& t);

    /// The settings panel's choices; any may be empty (the gameplay scene has none).
    engine::Ref<engine::Dropdown> steeringDropDown, speedSteeringDropDown, tiltDropDown,
        deadZoneDropDown, gearsDropDown;

    void awake() override;
    /// Keeps the view the player switched to, for the next run: each frame, and when the
    /// scene goes (a switch in its last frame is kept too).
    void update() override;
    void onDisable() override { update(); }

    // Bound to the dropdowns: store the new choice and apply it.
    void SteeringIndex();
    void SpeedSteeringIndex();
    void TiltIndex();
    void DeadZoneIndex();
    void GearsIndex();

    /// The stored choices into the world's vehicle settings and its tilt controls.
    static void apply(engine::World& world);

  private:
    void store(const engine::Ref<engine::Dropdown>& dropdown, const char* key);
    int viewSeen_ = -1;
};

} // namespace game
