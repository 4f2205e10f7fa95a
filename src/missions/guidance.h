// The guidance arrow (`Helper`): it rides above the truck, keeps level, turns toward
// where the player should go next and goes out when the truck gets there.
//
// Where to: the object tagged "ParkPlace", as found when the arrow starts (or the
// `Target` the scene set, when the level has no parking place). A level with several
// steps marks them with `GuidanceTarget`: while any is live (active and enabled), the
// arrow points at the live one of lowest `order` instead. A mission piece that is done
// with (a trailer coupled, a bus stop served) calls `reached()` on its marker, or turns
// it off, and the arrow moves on to the next one.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class GuidanceTarget : public engine::Behaviour {
    HR_TYPE(GuidanceTarget, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<GuidanceTarget>& t);
    /// Lower comes first: 0 the trailer, 10 + n the n-th stop, 100 the goal.
    int order = 0;
    /// This step is done: the arrow moves on.
    void reached() { setEnabled(false); }
};

class Helper : public engine::Behaviour {
    HR_TYPE(Helper, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<Helper>& t);

    engine::Ref<engine::GameObject> Target;
    /// Metres: this close to its target the arrow (every piece of it) goes out, and stays out.
    float DistanceToHide = 10.0f;
    bool Started = false;

    void start() override;
    void update() override;

  private:
    engine::Routine begin();
    engine::GameObject* nextStep();

    engine::Ref<engine::GameObject> parkPlace_;
    // What the arrow switched off, and for which target (a new target lights it again).
    std::vector<engine::Ref<engine::MeshRenderer>> switchedOff_;
    std::vector<engine::MeshRenderer*> found_; // kept: the arrow hides at every step
    bool hidden_ = false;
    engine::Ref<engine::GameObject> hiddenFor_;
    std::vector<GuidanceTarget*> steps_;
};

} // namespace game
