// A picture or coloured panel, optionally filled part-way (progress bars, nitro bar).
//
// Desktop: draw `sprite` (or a plain rectangle when null) tinted by `color`, only while
// the component is enabled and its object active. With fillMethod Horizontal/Vertical
// draw the first `fillAmount` of the rectangle from `fillOrigin` (0 = left/bottom,
// 1 = right/top); with Radial360 draw a pie from the top, clockwise when fillClockwise.
// preserveAspect and coverAspect keep a sprite's proportions (image_fit.h).
// A plain rectangle has rounded corners (cornerRadius, panel_corners.h).
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/motion_clip.h"
#include "platform/media/texture.h"

namespace engine {

class Image : public Behaviour, public MotionTarget {
    HR_TYPE(Image, Behaviour)

  public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    static void reflect(TypeBuilder<Image>& t) {
        t.field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("fillMethod", &Image::fillMethod)
            .field("fillAmount", &Image::fillAmount_)
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillClockwise", &Image::fillClockwise)
            .field("preserveAspect", &Image::preserveAspect)
            .field("coverAspect", &Image::coverAspect)
            .field("raycastTarget", &Image::raycastTarget)
            .field("cornerRadius", &Image::cornerRadius);
    }

    /// The picture; null draws a plain rectangle of `color`.
    std::shared_ptr<Texture> sprite;
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Whole sprite, shrunk to its proportions inside the rectangle.
    bool preserveAspect = false;
    /// The rectangle filled without stretching the sprite: its overflow is cut evenly
    /// (full-screen backdrops at any aspect ratio). Wins over preserveAspect.
    bool coverAspect = false;
    /// Blocks presses to widgets under it.
    bool raycastTarget = true;
    /// Rounded corners of a plain panel, canvas units: below 0 the usual rounding
    /// (panel_corners.h), 0 square.
    float cornerRadius = -1;

    /// 0..1; values outside are clamped (a drained bar never reads below 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);
    void setAlpha(float a) { color.a = a; }

    void onLoaded() override { setFillAmount(fillAmount_); }
    void setAnimatedAlpha(float a) override { color.a = a; }
    void describe(nlohmann::json& out) const override;

  private:
    float fillAmount_ = 1;
};

} // namespace engine
