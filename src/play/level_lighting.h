// The same county lit differently per level: the scene holds a few light set-ups (a sun
// and the sky, fog and ambient light that go with it, plus whatever switches on with
// them: street lamps, the truck's headlights), and the level being played picks one.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class LevelLighting : public engine::Behaviour {
    HR_TYPE(LevelLighting, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<LevelLighting>& t);

    /// The light set-ups, each an object holding a Light and a RenderSettings (and any
    /// lamps that belong to it); the first is the day.
    std::vector<engine::Ref<engine::GameObject>> presets;
    /// Which set-up each level uses, by level index; levels past the list use the first.
    std::vector<int> presetOfLevel;
    /// The set-ups dark enough that the truck's headlights come on by themselves.
    std::vector<int> headlightPresets;
    /// The town's lamps switched on: shown only with the dark set-ups, hidden by day.
    engine::Ref<engine::GameObject> streetLamps;

    /// At creation, before anything is drawn: only the current level's set-up is active.
    void awake() override;
    /// The set-up index level `levelIndex` uses (0 when the data says nothing sound).
    int presetFor(int levelIndex) const;
};

} // namespace game
