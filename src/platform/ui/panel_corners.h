// How round a plain panel's corners are drawn. Every untextured panel of every screen
// gets softly rounded corners by default, as a phone game's cards and buttons have;
// panels that span the whole window (backdrops, fades, bars) stay square so no corner
// of the scene shows through, and thin strips round at most into a pill.
#pragma once

#include "platform/ui/ui_layout.h"

namespace engine {

/// The usual corner radius, in canvas units.
constexpr float kPanelCornerRadius = 14.0f;

/// Corner radius in pixels for a panel at `rect` on a `screenW` x `screenH` window,
/// drawn at `scale` pixels per canvas unit. `cornerRadius` is the panel's own setting:
/// below 0 the usual rounding, 0 square, above 0 that many canvas units.
float panelRounding(const ScreenRect& rect, float scale, float screenW, float screenH,
                    float cornerRadius);

} // namespace engine
