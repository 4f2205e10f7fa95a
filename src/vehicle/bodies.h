// The truck object carries every truck's body at once; this shows one, moves the wheel
// colliders to that body's wheel points and hands its wheel models and nitro flame to the
// vehicle controller and the nitro.
#pragma once

#include <vector>

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class VehicleController;
class WheelCollider;
} // namespace engine

namespace game {

/// One body: its meshes, where its wheels sit, its wheel models and its nitro flame.
struct carBodies {
    std::vector<engine::Ref<engine::MeshRenderer>> carParts;
    std::vector<engine::Ref<engine::GameObject>> wheelPoints;
    /// [0] front left, [1] front right, [2] rear left, [3] rear right, [4] [5] extra rear.
    std::vector<engine::Ref<engine::GameObject>> wheelModels;
    engine::Ref<engine::GameObject> nitro;

    // What this body does to the way the truck drives; a mass of 0 leaves the truck's own.
    /// Kilograms, with its load.
    float mass = 0;
    /// Where its weight sits, in the truck's axes (moves the normal centre-of-mass marker).
    engine::Vec3 centerOfMass{0.0f};
    /// The collision shell around this body, in the truck's axes.
    engine::Vec3 colliderSize{0.0f};
    engine::Vec3 colliderCenter{0.0f};
    /// Air drag, N per (m/s)²: a tall box pushes more air than a flatbed.
    float airDrag = 0;

    static void fields(engine::StructBuilder<carBodies>& b);
};

class bodies : public engine::Behaviour {
    HR_TYPE(bodies, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<bodies>& t);

    /// The body on show after a random swap.
    int index = 0;
    engine::Ref<engine::GameObject> changeEffect;
    /// [0] the normal centre of mass, [1] the loaded one (the heavy-load zone uses them).
    std::vector<engine::Ref<engine::GameObject>> coms;
    /// Five bodies: truck index k shows body k; body 4 is only reached by a swap.
    std::vector<carBodies> myCarBodies;
    std::vector<engine::Ref<engine::WheelCollider>> wheelColldiers;
    engine::Ref<engine::VehicleController> controllerV3;
    /// The truck's collision shell, fitted to the body on show.
    engine::Ref<engine::BoxCollider> shell;
    /// The body index the random swap starts from.
    static inline int& temp = runState.bodySwap;

    void start() override;
    void changeCar_2(int index);
    void changeCar();
    /// The body on show, or -1 before the first switch.
    int shownBody() const { return shown_; }
    /// The mass the body on show drives with, unloaded; 0 when it sets none.
    float shownBodyMass() const;

  private:
    void applyPhysics(const carBodies& shown);
    int shown_ = -1;
};

} // namespace game
