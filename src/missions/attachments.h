// Objects that ride along: on another object (`myParent`) or on the player's truck
// (`iamchildof`), and the hand model's data (`myHandController`).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class VehicleController;
}

namespace game {

/// One second after the scene starts, brings `myParentt` here and carries this object
/// on it.
class myParent : public engine::Behaviour {
    HR_TYPE(myParent, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<myParent>& t);
    engine::Ref<engine::GameObject> myParentt;

    void start() override;
    void setParent();
};

/// Rides on the current truck from the scene's start, keeping where it was put.
class iamchildof : public engine::Behaviour {
    HR_TYPE(iamchildof, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<iamchildof>&) {}
    void start() override;
};

/// Scene data only: the vehicle controller and a steering wheel for a hand model.
class myHandController : public engine::Behaviour {
    HR_TYPE(myHandController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<myHandController>& t);
    engine::Ref<engine::VehicleController> drvController;
    engine::Ref<engine::GameObject> steering;
};

} // namespace game
