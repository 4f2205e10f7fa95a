// The level pager's start-up: every pager of the level screens opens on the page equal
// to the number of levels won so far ("INCREASE_LEVEL"), whatever the screen set as its
// starting screen at creation.
#pragma once

#include "common/run_state.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/level_pager.h"

namespace game {

class LevelPagerStartup : public engine::Behaviour {
    HR_TYPE(LevelPagerStartup, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<LevelPagerStartup>& t);

    /// The win count read by the last pager that started, shared by all pagers.
    static inline int& INCREASE_LEVEL = runState.pagerWins;

    /// The pager to start; null means the one on this object.
    engine::Ref<engine::LevelPager> pager;

    void start() override;
};

} // namespace game
