// A coloured outline around the image or text on the same object (the highlight of the
// chosen control-mode button).
//
// Desktop: while enabled, draw the object's image (or text) silhouette in `color`
// offset by +-distance (times the canvas scale) behind it, or a border of that width.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Outline : public Behaviour {
    HR_TYPE(Outline, Behaviour)

  public:
    static void reflect(TypeBuilder<Outline>& t) {
        t.field("color", &Outline::color).field("distance", &Outline::distance);
    }
    void describe(nlohmann::json& out) const override { out["outlineEnabled"] = enabled(); }

    Color color{0, 0, 0, 0.5f};
    /// Reference pixels, x and y.
    Vec2 distance{1, -1};
};

} // namespace engine
