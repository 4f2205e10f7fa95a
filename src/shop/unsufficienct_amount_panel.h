// The panel that tells the player a purchase needs more coins: it shows the picture of
// the item the purchase was for (health box, grenade or coins, as the stored flags say)
// and pauses the game until it is closed.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/media/texture.h"
#include "platform/ui/image.h"

namespace game {

class ConnectionavailabiltyModified;

class UnsufficienctAmountPanel : public engine::Behaviour {
    HR_TYPE(UnsufficienctAmountPanel, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<UnsufficienctAmountPanel>& t);

    enum Icon { kHealthIcon = 0, kGrenadeIcon = 1, kCoinsIcon = 2 };

    static inline engine::Ref<UnsufficienctAmountPanel> share;

    engine::Ref<engine::GameObject> thisPanel;
    engine::Ref<engine::GameObject> _WatchVideoBtn;
    bool AdReady = false;
    /// This scene's connectivity checker when no shared one exists.
    engine::Ref<ConnectionavailabiltyModified> _instance;
    /// 0 health box, 1 grenade, 2 coins.
    std::vector<std::shared_ptr<engine::Texture>> itmeIcons;
    engine::Ref<engine::Image> TargetImage;

    void start() override;

    void ShowUnsuffienPanel();
    void closeUnsuffienPanel();
    void WatchVidecoins();
    void WatchVide_Grenade();
    void WatchVide_Health();
    void WatchVide();

    /// The picture the flags choose: health first, then grenades, else coins.
    int chosenIcon();

  private:
    ConnectionavailabiltyModified* checker();
    bool videoPossible();
    void openNoNetwork();
};

} // namespace game
