// The heavy-load zone: while the truck is inside it carries a heavy load, its weight
// higher and further back; leaving the zone takes the load off again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Collider;
class VehicleController;
class WheelCollider;
} // namespace engine

namespace game {

class bodies;

class com : public engine::Behaviour {
    HR_TYPE(com, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<com>& t);

    /// Kilograms of truck and load inside the zone.
    static constexpr float kLoadedMass = 40000.0f;
    /// The unloaded mass of a truck whose body names none.
    static constexpr float kUnloadedMass = 1350.0f;
    /// The loaded truck's brakes grow by the load's share of the weight to this power: it
    /// takes longer to stop than empty, yet stops and holds on the steepest grade.
    static constexpr float kBrakeGrowth = 0.75f;

    // Kept for the scenes; the zone always uses the truck's own markers.
    engine::Vec3 direction{0.0f};
    float amount = 25000.0f;

    void onLoaded() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onDestroy() override;

    /// The truck this zone has loaded, while it is inside.
    bodies* loadedTruck() const;

  private:
    // What the truck's chassis had before the load, given back when it leaves.
    struct Wheel {
        engine::Ref<engine::WheelCollider> wheel;
        float spring = 0, damper = 0;
    };
    struct Chassis {
        std::vector<Wheel> wheels;
        float brakeTorque = 0, handbrakeTorque = 0, antiRollStiffness = 0;
    };
    void carryLoad(bodies& b, float unloadedMass);
    void unload();

    engine::Ref<bodies> truck_;
    Chassis unloaded_;
};

/// Scene data only: a set of centre-of-mass markers.
class newCOMS : public engine::Behaviour {
    HR_TYPE(newCOMS, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<newCOMS>& t) { t.field("newcoms", &newCOMS::newcoms); }
    std::vector<engine::Ref<engine::GameObject>> newcoms;
};

} // namespace game
