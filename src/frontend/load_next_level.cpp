/*
 * Loads fixed scenes at once, on start or on a button press, and opens the daily reward panel.
 */
#include "frontend/load_next_level.h"

#include "common/show.h"
#include "platform/core/scene_manager.h"

namespace game {

namespace {
// Both indices have to match the build order of the scenes. The menu index serves the forwarding
// scene as well as the back button, so a change moves both.
constexpr int kMenuBuildIndex = 1;
constexpr int kGarageBuildIndex = 2;
} // namespace

void LoadNextLevel::start() {
    scenes().loadScene(kMenuBuildIndex);
}

void loadNextScene::reflect(engine::TypeBuilder<loadNextScene>& t) {
    t.field("DailyRewardPanel", &loadNextScene::DailyRewardPanel);
    t.op("PlayBtnClick", &loadNextScene::PlayBtnClick)
        .op("BackBtnClick", &loadNextScene::BackBtnClick)
        .op("ShowDailyRewardPanel", &loadNextScene::ShowDailyRewardPanel)
        .op("RevealAchievement", &loadNextScene::RevealAchievement);
}

void loadNextScene::PlayBtnClick() {
    scenes().loadScene(kGarageBuildIndex);
}
void loadNextScene::BackBtnClick() {
    scenes().loadScene(kMenuBuildIndex);
}
void loadNextScene::ShowDailyRewardPanel() {
    show(DailyRewardPanel, true);
}
void loadNextScene::RevealAchievement(int) {}

} // namespace game
