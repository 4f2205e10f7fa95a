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
    /// The body index the random swap starts from.
    static inline int& temp = runState.bodySwap;

    void start() override;
    void changeCar_2(int index);
    void changeCar();
};

} // namespace game
