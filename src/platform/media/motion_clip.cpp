/*
 * Turns a time into a fraction of the clip and writes the chosen tweens to the object and its
 * MotionTarget components.
 */
#include "platform/media/motion_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

void MotionClip::apply(GameObject& object, float seconds) const {
    // A clip with no positive duration goes straight to its end pose.
    float t = 1;
    if (duration > 0) {
        // A looping 2-second clip at 5 seconds gives s = 1 and t = 0.5.
        float s = loop ? std::fmod(std::max(0.0f, seconds), duration)
                       : std::clamp(seconds, 0.0f, duration);
        t = s / duration;
    }
    Transform& tr = object.transform();
    if (animatePosition) {
        Vec3 p = glm::mix(fromPosition, toPosition, t);
        bool taken = false;
        // The call stands left of the ||, so each target gets the position even after one has
        // taken it.
        for (const auto& c : object.components())
            if (auto* target = dynamic_cast<MotionTarget*>(c.get()))
                taken = target->setAnimatedPosition(p) || taken;
        if (!taken) tr.setLocalPosition(p);
    }
    if (animateRotation) tr.setLocalEulerAngles(glm::mix(fromRotation, toRotation, t));
    if (animateScale) tr.setLocalScale(glm::mix(fromScale, toScale, t));
    if (animateAlpha) {
        float a = fromAlpha + (toAlpha - fromAlpha) * t;
        for (const auto& c : object.components())
            if (auto* target = dynamic_cast<MotionTarget*>(c.get())) target->setAnimatedAlpha(a);
    }
}

} // namespace engine
