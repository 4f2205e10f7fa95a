// The towing leg of a trailer level's route, beside the level's Route: where the bot stops
// in front of the waiting trailer, and the hitch it backs onto from there.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

class TrailerRoute : public engine::Behaviour {
    HR_TYPE(TrailerRoute, engine::Behaviour)

  public:
    static void reflect(engine::TypeBuilder<TrailerRoute>& t) {
        t.field("approachIndex", &TrailerRoute::approachIndex).field("hitch", &TrailerRoute::hitch);
    }
    /// The route point in front of the trailer (facing the way the trailer faces).
    int approachIndex = 0;
    /// The trailer's kingpin, where the truck's coupling must arrive, world metres.
    engine::Vec3 hitch{0.0f};
};

} // namespace game
