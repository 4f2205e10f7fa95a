// The menu scene's panels: the main panel, the next panel (the way on to the garage),
// settings, store, the exit confirmation, the three outward links behind an internet
// check.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class MainManueController : public engine::Behaviour {
    HR_TYPE(MainManueController, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<MainManueController>& t);

    static inline engine::Ref<MainManueController> share;

    engine::Ref<engine::GameObject> NextPanel, CurrentPanel;
    engine::Ref<engine::GameObject> SettingPanel, StorePanel, Exitpanel;
    std::string MoreGamesURL, RateUSURL, PrivacyPolicyURL;

    void start() override;
    void update() override;

    void PlayButtonClick();
    void MoreGamesBtnClick();
    void RateUsBtnClick();
    void PrivacyBtnClick();
    /// Does nothing.
    void ShareBtnClick();
    void SettingBtnClick();
    void StoreBtnClick();
    void QuitBtnClick();
    void YesExit();
    void NoExit();
    /// Back from the next panel to the main panel.
    void BackToMainPanel();
    void Awkake();

  private:
    /// Opens the main or the next panel as "ShowLevels" asks (1: the next panel, once;
    /// 0: the main panel; anything else leaves the panels as the scene has them).
    void applyShowLevels();
    void openLink(const std::string& url);
};

} // namespace game
