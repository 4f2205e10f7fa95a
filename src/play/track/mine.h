// A mine on the road: the truck driving over it takes heavy damage once.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Mine : public engine::Behaviour {
    HR_TYPE(Mine, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Mine>& t);
    float damage = 45;
    engine::Ref<engine::GameObject> explosion;
    void onTriggerEnter(engine::Collider& other) override;
};

/// A task object picked up by driving through it: the weapon, the documents, the
/// hostage, the bomb. Completes one task, once.
class TaskPickup : public engine::Behaviour {
    HR_TYPE(TaskPickup, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TaskPickup>& t);
    /// Only once the level's enemies are all defeated (the notification then names it).
    bool needsEnemiesDone = false;
    /// What the player sees; hidden once picked (the object itself stays, so that the
    /// task counter showing it again changes nothing).
    engine::Ref<engine::GameObject> visual;
    bool picked = false;

    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    /// Not picked, and open to be picked now.
    bool available() const;
};

} // namespace game
