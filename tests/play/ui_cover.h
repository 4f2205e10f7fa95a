// Whether a widget's words or box can show through what is drawn over it: a panel that
// is meant to hide what lies under it must paint a solid plain colour over all of it.
#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_corners.h"
#include "platform/ui/ui_layout.h"

namespace testing_support {

/// Whether a node drawn after `below` paints an opaque plain rectangle over all of `area`
/// (screen pixels). Rounded corners count as not covering: the area must lie inside the
/// rectangle less its corner radius.
inline bool solidlyCovered(const engine::UiFrame& frame, int below,
                           const engine::ScreenRect& area) {
    for (int i = below + 1; i < int(frame.nodes.size()); ++i) {
        const engine::UiNode& n = frame.nodes[i];
        if (n.kind != engine::UiNode::Kind::Widget || !n.object) continue;
        const auto* image = n.object->getComponent<engine::Image>();
        if (!image || !image->enabled() || image->sprite) continue;
        if (image->color.a * n.tint.a < 0.999f) continue;
        const engine::ScreenRect& r = n.rect;
        const float inset =
            engine::panelRounding(r, n.scale, frame.screen.x, frame.screen.y, image->cornerRadius);
        if (area.x >= r.x + inset - 0.5f && area.y >= r.y + inset - 0.5f &&
            area.x + area.w <= r.x + r.w - inset + 0.5f &&
            area.y + area.h <= r.y + r.h - inset + 0.5f)
            return true;
    }
    return false;
}

} // namespace testing_support
