// The star-rating prompt: a rating at or above `yourLimit` opens the game's store page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/media/texture.h"
#include "platform/ui/image.h"

namespace game {

class rateUsManager : public engine::Behaviour {
    HR_TYPE(rateUsManager, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<rateUsManager>& t);

    std::shared_ptr<engine::Texture> yellowStar, blackStar;
    /// Colours used when the scene gives no star pictures.
    engine::Color yellowColor{1.0f, 0.78f, 0.1f, 1}, blackColor{0.25f, 0.25f, 0.3f, 1};
    /// The star buttons' pictures, in order.
    std::vector<engine::Ref<engine::Image>> btns;
    int yourLimit = 4;
    int ratedStars = 0;
    std::string rateLink;
    bool press = false;

    void start() override;
    void rateUs(int star);
    void ok();
    void remindMeLater();

  private:
    void paint(engine::Image& star, bool lit) const;
};

} // namespace game
