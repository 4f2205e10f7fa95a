// Where a widget sits on its canvas, and the canvases themselves.
//
// Desktop: nothing to do with these directly; ask UiSystem::buildFrame() for the screen
// rectangles (ui_layout.h) and draw the nodes in the order given.
//
// Canvas units are reference pixels with the origin at the bottom-left corner of the
// parent rectangle, y up (anchors (0,0) = bottom-left, (1,1) = top-right). The layout
// turns them into screen pixels with the origin at the top-left, y down, which is what
// the renderer and the mouse use.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/motion_clip.h"

namespace engine {

/// The rectangle layout of one widget inside its parent's rectangle.
class RectTransform : public Component, public MotionTarget {
    HR_TYPE(RectTransform, Component)

  public:
    static void reflect(TypeBuilder<RectTransform>& t) {
        t.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }

    /// Fractions of the parent rectangle; equal anchors pin a point, different ones stretch.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of this rectangle (fractions of its size) that sits at the anchor.
    Vec2 pivot{0.5f, 0.5f};
    /// Offset of the pivot from the anchor reference point, reference pixels.
    Vec2 anchoredPosition{0, 0};
    /// Size added to the anchored span, reference pixels (the whole size for pinned anchors).
    Vec2 sizeDelta{100, 100};

    bool setAnimatedPosition(const Vec3& p) override {
        anchoredPosition = {p.x, p.y};
        return true;
    }

    /// Pins both anchors to `anchor` and sets the size (pivot unchanged).
    void pin(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    /// Stretches over the whole parent, inset by nothing.
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
    }
};

/// The root of a tree of widgets drawn over the 3D view. Inactive or disabled canvases
/// are neither drawn nor pressed.
class Canvas : public Behaviour {
    HR_TYPE(Canvas, Behaviour)

  public:
    static void reflect(TypeBuilder<Canvas>& t) {
        t.field("referenceResolution", &Canvas::referenceResolution)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("expand", &Canvas::expand)
            .field("sortOrder", &Canvas::sortOrder);
    }

    /// The screen size the layout is authored for, pixels.
    Vec2 referenceResolution{1280, 720};
    /// 0 scales with the screen width, 1 with its height, between blends the two.
    float matchWidthOrHeight = 0.5f;
    /// Scales so the whole reference rectangle fits the screen, whatever its shape (the
    /// smaller of the two ratios; `matchWidthOrHeight` is then not used): for full-screen
    /// panels laid out edge to edge, which must neither overlap nor leave a narrow screen.
    bool expand = false;
    /// Higher canvases are drawn later and pressed first.
    int sortOrder = 0;
};

/// Clips its object's children (drawing and pressing) to its own rectangle: put one on
/// the level pager's viewport.
class RectMask : public Behaviour {
    HR_TYPE(RectMask, Behaviour)

  public:
    static void reflect(TypeBuilder<RectMask>&) {}
};

} // namespace engine
