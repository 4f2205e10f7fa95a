// Where the side mirrors' pictures go on the screen, kept clear of the driving HUD. The
// HUD is laid out on a 1280x720 canvas scaled by the geometric mean of the window's
// ratios to it (its canvases match width and height half and half), with the nitro,
// gear and pedal controls in a column down the right edge and the checkpoint button at
// the left edge: the mirrors are placed against the same scale, so they keep clear of
// them at every screen shape.
#pragma once

namespace engine {

/// A mirror picture's place in pixels, from the bottom left of the screen.
struct MirrorRect {
    float x = 0, y = 0, w = 0, h = 0;
};

/// The HUD canvases' scale on a screen of `width` x `height` pixels.
float hudScale(int width, int height);

/// Where a mirror picture goes for the view (1 cab, else chase) and side (0 left, 1 right).
MirrorRect mirrorRectOnScreen(int view, int side, int width, int height);

} // namespace engine
