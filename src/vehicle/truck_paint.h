// The truck's paint, chosen by the stored selection, and a material property that ramps up
// in step with a particle effect (the glow of an exhaust or a flame).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Material;
class ParticleSystem;
class Texture;
} // namespace engine

namespace game {

/// At creation paints the truck material with the texture of the stored selection.
class ChangeMaterialOfTruck : public engine::Behaviour {
    HR_TYPE(ChangeMaterialOfTruck, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ChangeMaterialOfTruck>& t);
    std::vector<std::shared_ptr<engine::Texture>> Trucktextues;
    std::shared_ptr<engine::Material> TruckMaterial;
    void awake() override;
};

/// Raises one float of its renderer's material while its particle effect plays, and
/// drops it back whenever the effect loops or stops.
class C_Zu_matControl : public engine::Behaviour {
    HR_TYPE(C_Zu_matControl, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<C_Zu_matControl>& t);

    engine::Material* thisMat = nullptr;
    float prpValue = 0;
    float prpValueBck = 0;
    /// Rise per second, and the ceiling.
    float prpValueDynSpd = 1;
    float prpValueMax = 1;
    std::string prpName;
    engine::ParticleSystem* thisPS = nullptr;
    float particleTimeBck = 0;
    bool resetFlg = false;

    void awake() override;
    void start() override;
    void update() override;

  private:
    void write();
};

} // namespace game
