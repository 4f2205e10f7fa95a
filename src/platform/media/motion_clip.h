// A simple authored motion: tweens of position, rotation, scale and alpha over a
// duration, shared by the animation controller and the legacy clip player.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;

/// Implemented by components a clip can drive beyond the transform: UI graphics take the
/// alpha, a UI rectangle takes the position as its anchored position.
class MotionTarget {
  public:
    virtual ~MotionTarget() = default;
    virtual void setAnimatedAlpha(float) {}
    /// True when the position was taken (the transform is then left alone).
    virtual bool setAnimatedPosition(const Vec3&) { return false; }
};

struct MotionClip {
    std::string name;
    float duration = 1; // seconds
    bool loop = false;
    /// Local position; on a UI widget its anchored position (x, y).
    bool animatePosition = false;
    Vec3 fromPosition{0, 0, 0}, toPosition{0, 0, 0};
    bool animateRotation = false;
    Vec3 fromRotation{0, 0, 0}, toRotation{0, 0, 0}; // local Euler degrees
    bool animateScale = false;
    Vec3 fromScale{1, 1, 1}, toScale{1, 1, 1};
    /// Alpha of the Image and Text on the object.
    bool animateAlpha = false;
    float fromAlpha = 1, toAlpha = 1;
    /// Fired once when a non-looping clip reaches its end (animation events).
    EventList onEnd;

    static void fields(StructBuilder<MotionClip>& b) {
        b.field("name", &MotionClip::name)
            .field("duration", &MotionClip::duration)
            .field("loop", &MotionClip::loop)
            .field("animatePosition", &MotionClip::animatePosition)
            .field("fromPosition", &MotionClip::fromPosition)
            .field("toPosition", &MotionClip::toPosition)
            .field("animateRotation", &MotionClip::animateRotation)
            .field("fromRotation", &MotionClip::fromRotation)
            .field("toRotation", &MotionClip::toRotation)
            .field("animateScale", &MotionClip::animateScale)
            .field("fromScale", &MotionClip::fromScale)
            .field("toScale", &MotionClip::toScale)
            .field("animateAlpha", &MotionClip::animateAlpha)
            .field("fromAlpha", &MotionClip::fromAlpha)
            .field("toAlpha", &MotionClip::toAlpha)
            .field("onEnd", &MotionClip::onEnd);
    }

    /// Sets the object to the clip's pose at `seconds` (clamped, or wrapped when looping).
    void apply(GameObject& object, float seconds) const;
    bool animatesAnything() const {
        return animatePosition || animateRotation || animateScale || animateAlpha;
    }
};

} // namespace engine
