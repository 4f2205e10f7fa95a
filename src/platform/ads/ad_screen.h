// The stand-in networks' ads as the player sees them: a canvas above every other one
// (the persistent object "AdOverlay") that draws the full-screen ad on the screen, if
// any, and the banners that are shown.
//   AdOverlay/Panel                  up while a full-screen ad covers the screen
//   AdOverlay/Panel/Picture          a house ad: one of the game's own trucks or levels
//   AdOverlay/Panel/Mark             the "AD" mark
//   AdOverlay/Panel/Countdown        "Close in N" (interstitial) / "Reward in N s" (video)
//   AdOverlay/Panel/Progress/Fill    how far a video has run
//   AdOverlay/Panel/Close            closes the ad (an interstitial's after its countdown)
//   AdOverlay/Banners/BannerN        a shown banner at its edge
// Banners stay off the driving screen (any active object tagged "drvCanvas"), so they
// never cover the driving controls, the pause button or the timer.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace engine::ads {

class AdScreen : public Behaviour {
    HR_TYPE(AdScreen, Behaviour)

  public:
    static constexpr int kSortOrder = 1000;

    static void reflect(TypeBuilder<AdScreen>& t) {
        t.op("close", &AdScreen::close).op("click", &AdScreen::click);
    }

    /// Puts the canvas and its widgets on `root`.
    static AdScreen* build(GameObject& root);

    /// The close button: closes the ad on the screen when it may be closed.
    void close();
    /// A tap on the ad itself.
    void click();

    void lateUpdate() override { refresh(); }
    /// Brings the widgets up to date with the platform (it calls this whenever an ad
    /// comes or goes, so a script sees the screen as the player would at once).
    void refresh();

  private:
    void refreshFullScreen();
    void refreshBanners();
    GameObject* bannerObject(int index);

    Ref<GameObject> panel_, progress_, close_, banners_;
    Ref<Image> picture_, fill_;
    Ref<Text> caption_, countdown_, closeLabel_, network_;
    int shownHouseAd_ = -1;
    std::vector<Ref<GameObject>> bannerObjects_;
};

} // namespace engine::ads
