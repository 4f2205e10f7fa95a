// Direct scene loads by build index, without an overlay: a scene that only forwards to
// the menu (`LoadNextLevel`), and the play / back buttons of a panel (`loadNextScene`).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class LoadNextLevel : public engine::Behaviour {
    HR_TYPE(LoadNextLevel, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<LoadNextLevel>&) {}
    void start() override;
};

class loadNextScene : public engine::Behaviour {
    HR_TYPE(loadNextScene, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<loadNextScene>& t);

    engine::Ref<engine::GameObject> DailyRewardPanel;

    void PlayBtnClick();
    void BackBtnClick();
    void ShowDailyRewardPanel();
    void RevealAchievement(int index);
};

} // namespace game
