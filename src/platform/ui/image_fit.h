// How a picture keeps its proportions inside a widget's rectangle.
#pragma once

#include "platform/ui/ui_layout.h"

namespace engine {

/// Fit: the whole picture, centred and shrunk to stay inside `r` (bars at its sides or
/// above and below). A picture or rectangle without area gives `r` back.
ScreenRect fitAspect(const ScreenRect& r, int pictureWidth, int pictureHeight);

/// The part of a picture, in texture coordinates, that covers `r` without stretching:
/// what spills over is cut evenly from both ends (a backdrop on a wider or narrower
/// screen than it was made for).
struct UvWindow {
    Vec2 min{0, 0};
    Vec2 max{1, 1};
};
UvWindow coverAspect(const ScreenRect& r, int pictureWidth, int pictureHeight);

} // namespace engine
