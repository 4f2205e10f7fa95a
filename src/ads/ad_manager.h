// The game's ad mediation, as the rest of the game sees it: full-screen ads are asked for
// by sequence id and the caller never learns whether one was shown.
//   0 leaving the main menu, 1 level selection, 2 pause, 3 level failed, 4 level won,
//   5 back to the main menu, 6 rescue video
// Until the mediation and its network adapters are built, a scene may hold this
// component to record the requests; without one, Instance() is null and asking does
// nothing.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class World;
}

namespace game {

class AdManager : public engine::Behaviour {
    HR_TYPE(AdManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<AdManager>& t) {
        t.op("ShowSequence", &AdManager::ShowSequence);
    }

    /// The live mediation, searching the loaded scenes when none has registered yet.
    static AdManager* Instance(engine::World& world);
    /// Asks for `world`'s mediation to show sequence `id`; nothing happens without one.
    static void ask(engine::World& world, int id);

    void awake() override;
    void onDestroy() override;
    void ShowSequence(int id);

    /// The sequences asked for, in order (what the stand-in networks would have shown).
    std::vector<int> requested;

  private:
    static inline engine::Ref<AdManager> instance_;
};

} // namespace game
