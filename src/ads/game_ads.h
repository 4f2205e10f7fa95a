// The in-house promotion widget: an image that shows one picture of a list, changed
// every 5 s of game time (or picked once at random), and a download button that opens
// the link of the picture on screen, or the no-network panel when offline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Texture;
} // namespace engine

namespace game {

class GameAds : public engine::Behaviour {
    HR_TYPE(GameAds, engine::Behaviour)

  public:
    static constexpr float kRotationSeconds = 5;

    static void reflect(engine::TypeBuilder<GameAds>& t);

    void start() override;
    void ShowRandomAds();
    void DownloadBtnClick();

    std::vector<std::shared_ptr<engine::Texture>> AllAdsTextures;
    std::vector<std::string> AllGamesURL;
    int GameIndex = 0;
    int TotalAds = 0;
    engine::Ref<engine::Image> Ad;
    bool RandomMode = false;
};

} // namespace game
