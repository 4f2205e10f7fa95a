// A line or block of text on a canvas.
//
// Desktop: draw `text` inside the widget's rectangle with `fontSize` * canvas scale
// pixels (DejaVu Sans, bold variant when `bold`), `color`, the horizontal `alignment`,
// vertically centred unless verticalAlignment says otherwise; wrap at the rectangle's
// width when `wrap`, else let it overflow.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/motion_clip.h"

namespace engine {

class Text : public Behaviour, public MotionTarget {
    HR_TYPE(Text, Behaviour)

  public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color);
        t.field("alignment", &Text::alignment)
            .field("verticalAlignment", &Text::verticalAlignment)
            .field("bold", &Text::bold)
            .field("wrap", &Text::wrap)
            .field("raycastTarget", &Text::raycastTarget);
    }

    void setAnimatedAlpha(float a) override { color.a = a; }
    void describe(nlohmann::json& out) const override { out["text"] = text; }

    std::string text;
    /// Pixels at the canvas's reference resolution.
    float fontSize = 24;
    Color color{0, 0, 0, 1};
    Align alignment = Align::Center;
    VAlign verticalAlignment = VAlign::Middle;
    bool bold = false;
    bool wrap = true;
    /// Text rarely blocks presses; a label on a button passes them to the button.
    bool raycastTarget = false;
};

} // namespace engine
