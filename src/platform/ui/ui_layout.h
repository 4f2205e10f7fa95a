// The pure layout math: canvas scale, each widget's rectangle, the draw order.
//
// Desktop: every frame call UiSystem::buildFrame() (or buildUiFrame here) with the window
// size and draw its nodes front to back in the given order:
//   - UiNode::Kind::Widget: draw the Image on `object` (if any and enabled) with
//     `colorOf(image) * tint`, its fill (Image::fillMethod / fillAmount / fillOrigin),
//     rotated by `rotationDegrees` about `pivot` (counter-clockwise on screen), then the
//     Text on it (fontSize * scale pixels, colour * tint alpha), then an Outline on it
//     (drawn behind the image/text, offset by distance * scale). Scissor to `clip` when
//     `clipped`.
//   - DropdownBlocker: nothing (it only catches clicks); DropdownItem: a row with the
//     option text `dropdown->options[option]`, highlighted when option == dropdown->value.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class Canvas;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Selectable;
class World;

/// A rectangle in screen pixels, origin top-left, y down.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    ScreenRect intersect(const ScreenRect& o) const;
    bool operator==(const ScreenRect&) const = default;
};

/// A rectangle in canvas units (reference pixels), origin bottom-left, y up.
struct CanvasRect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
};

Color operator*(const Color& a, const Color& b);

/// Screen pixels per reference pixel for a canvas on a screen of `screen` pixels.
float canvasScale(const Canvas& canvas, Vec2 screen);

/// The rectangle of `rect` inside a parent rectangle (both canvas units).
CanvasRect layoutChild(const RectTransform& rect, const CanvasRect& parent);

/// One thing to draw (and press), in draw order.
struct UiNode {
    enum class Kind { Widget, DropdownBlocker, DropdownItem };
    Kind kind = Kind::Widget;
    GameObject* object = nullptr;   // the widget's object (the dropdown's for list nodes)
    const Canvas* canvas = nullptr; // its root canvas
    ScreenRect rect;                // screen pixels, before rotation
    Vec2 pivot{0.5f, 0.5f};         // rotation centre, fractions of rect
    float rotationDegrees = 0;      // accumulated z rotation of the transforms
    float scale = 1;                // screen pixels per reference pixel
    Color tint{1, 1, 1, 1};         // state colour of the selectable targeting this image
    bool clipped = false;
    ScreenRect clip; // valid when clipped
    const Dropdown* dropdown = nullptr;
    int option = -1; // DropdownItem: option index
};

struct UiFrame {
    Vec2 screen{0, 0};
    std::vector<UiNode> nodes; // draw order: later nodes are on top
};

/// Lists a frame's layout works in, kept between frames so that building one allocates
/// nothing once they have grown.
struct UiBuildScratch {
    std::vector<Selectable*> selectables;
    struct Tint {
        const Image* image;
        std::size_t order; // of the selectable: the last one made decides
        Color color;
    };
    std::vector<Tint> tints; // sorted by image
    std::vector<Canvas*> canvasComponents;
    std::vector<std::pair<const GameObject*, const Canvas*>> canvases;
    std::vector<std::pair<const Dropdown*, UiNode>> openDropdowns;
};

/// Lays out every active canvas of the world for a screen of `screen` pixels.
UiFrame buildUiFrame(const World& world, Vec2 screen);
/// The same into `out`, reusing its nodes and `scratch`.
void buildUiFrame(const World& world, Vec2 screen, UiFrame& out, UiBuildScratch& scratch);

/// The screen rectangle of one object's widget (its canvas found up the hierarchy);
/// false when it is not under an active canvas.
bool screenRectOf(const GameObject& object, Vec2 screen, ScreenRect& out, float* scale = nullptr);

/// The canvas-unit rectangle of one object (same rule as screenRectOf).
bool canvasRectOf(const GameObject& object, Vec2 screen, CanvasRect& out);

} // namespace engine
