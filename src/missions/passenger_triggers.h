// The triggers inside and beside the bus that move passengers along: seats, way-point
// advances on the way in and out, and the arrival counter.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class manController;

/// A seat: a boarding passenger who reaches the seat assigned to them sits down.
class pleaseSit : public engine::Behaviour {
    HR_TYPE(pleaseSit, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<pleaseSit>&) {}
    void onTriggerEnter(engine::Collider& other) override;
};

/// Completes way point `index` for a passenger tagged `myTag`; a dropper also counts a
/// leaving passenger as arrived at its stop.
class indexChanger : public engine::Behaviour {
    HR_TYPE(indexChanger, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<indexChanger>& t);
    int index = 0;
    std::string myTag = "pick";
    bool thisIsDroper = false;
    engine::Ref<manController> controller;
    void onTriggerEnter(engine::Collider& other) override;
};

/// Completes way point `index` of the exit path.
class dropIndexChanger : public engine::Behaviour {
    HR_TYPE(dropIndexChanger, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<dropIndexChanger>& t);
    int index = 0;
    std::string myTag = "drop";
    void onTriggerEnter(engine::Collider& other) override;
};

/// Counts a leaving passenger as arrived at its stop.
class droped : public engine::Behaviour {
    HR_TYPE(droped, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<droped>& t);
    std::string myTag = "change";
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
