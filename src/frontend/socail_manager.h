// The menu's way on and out: the loading overlay towards the garage (with the ad of
// leaving the menu), the cash label, the exit confirmation and the link buttons.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

class SocailManager : public engine::Behaviour {
    HR_TYPE(SocailManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<SocailManager>& t);

    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Text> totalcoins;
    engine::Ref<engine::GameObject> exitPanal;

    void start() override;
    void update() override;

    void more(const std::string& link);
    void privacy(const std::string& link);
    void rateUs(const std::string& link);
    void gotoLevel(const std::string& levelName);
    void getUserName();
    void exit();
    void yes();
    void quitGame();
    void no();
    void showRewardVideo();
};

} // namespace game
