// The weapon store's 3D showcase: the models stand in the world behind every canvas, so
// while a store panel is up the menu's own backdrop steps aside and the showcase (its
// camera, light and turntable) comes on; both return as they were when the panel goes.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class ShowcaseView : public engine::Behaviour {
    HR_TYPE(ShowcaseView, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<ShowcaseView>& t);

    /// Objects hidden while this panel is up (the menu's backdrop and panels).
    std::vector<engine::Ref<engine::GameObject>> covers;
    /// The showcase shown while this panel is up.
    engine::Ref<engine::GameObject> showcase;

    void onEnable() override;
    void onDisable() override;

  private:
    std::vector<bool> wasShown_;
};

} // namespace game
