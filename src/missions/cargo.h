// Cargo missions: the per-level load switched on for the level being played, the loader
// that sets it on the truck's bed, and the parachute drop.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Animation;
}

namespace game {

/// Holds one child per level (child k for level index k); switches on the current one.
class cargoManager : public engine::Behaviour {
    HR_TYPE(cargoManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<cargoManager>& t);
    void start() override;
    void activeCargo();
};

/// On a level's cargo set: once the truck stands on its start, puts the set on the
/// truck's load bed (the top of its shell, `bedHeight` up when set) and lets the pieces
/// go, so they ride loose on the bed from then on.
class cargoLoad : public engine::Behaviour {
    HR_TYPE(cargoLoad, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<cargoLoad>& t);
    /// Seconds after the set is switched on (the truck is placed at 0.2 s).
    float loadAfterSeconds = 0.8f;
    /// How far back from the truck's centre the load sits, metres.
    float bedOffset = -1.2f;

    void start() override;
    void load();
    bool loaded() const { return loaded_; }

  private:
    bool loaded_ = false;
};

/// The drop spot: the player driving in opens the parachute.
class parachuitcontroller : public engine::Behaviour {
    HR_TYPE(parachuitcontroller, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<parachuitcontroller>& t);
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::GameObject> parasuit;
    void onTriggerEnter(engine::Collider& other) override;
};

/// On the carried load: the first touch of anything takes the parachute away.
class off_parachut : public engine::Behaviour {
    HR_TYPE(off_parachut, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<off_parachut>& t);
    engine::Ref<engine::GameObject> parachuit;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace game
