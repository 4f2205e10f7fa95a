// A line or block of text on a canvas.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Text : public Behaviour {
    HR_TYPE(Text, Behaviour)

public:
    enum class Align { Left, Center, Right };

    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
        t.field("alignment", &Text::alignment);
    }

    void describe(nlohmann::json& out) const override { out["text"] = text; }

    std::string text;
    /// Pixels at the canvas's reference resolution.
    float fontSize = 24;
    Color color{0, 0, 0, 1};
    Align alignment = Align::Center;
};

} // namespace engine
