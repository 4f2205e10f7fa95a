// The truck's two side mirrors: where they are and which way they look. The desktop draws
// what each shows into a small picture of its own at a low rate and puts the pictures on
// the screen: beside the cab's windscreen in the cab view, as small insets at the top
// corners in the chase view (not on the lowest quality, and not in the orbit view).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class RearMirrors : public Behaviour {
    HR_TYPE(RearMirrors, Behaviour)

  public:
    static void reflect(TypeBuilder<RearMirrors>& t);

    /// The mirror glass on each side (children of the truck).
    Ref<GameObject> leftPoint, rightPoint;
    /// The view in each mirror: its field of view and how far it turns outward from
    /// straight back, degrees.
    float fieldOfView = 32.0f;
    float outwardDegrees = 10.0f;
    /// Pixels of each mirror picture, and frames between its redraws (1 every frame).
    int pictureWidth = 240;
    int pictureHeight = 180;
    int framesBetweenUpdates = 2;
    /// Shown as insets in the chase view.
    bool insetsInChase = true;

    enum Side { Left = 0, Right = 1 };
    /// The mirror camera's pose: at the mirror point, looking back along the truck and a
    /// little outward. False when the side has no point.
    bool mirrorPose(int side, Vec3& position, Quat& rotation) const;
};

} // namespace engine
