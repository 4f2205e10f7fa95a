/*
 * Measures the selectables that sit under a canvas and reports the path and size of those too
 * small in either direction.
 */
#include "platform/ui/touch_targets.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

std::vector<TouchTargetProblem> findSmallTouchTargets(const World& world, float minPx) {
    std::vector<TouchTargetProblem> out;
    for (const Selectable* s : world.findObjectsOfType<Selectable>()) {
        const GameObject& o = *s->gameObject();
        // Measure at the canvas's own reference resolution, where the scene was authored.
        const Canvas* canvas = nullptr;
        // The walk continues to the root rather than stopping at the first hit, so with nested
        // canvases the outermost one sets the resolution.
        for (const Transform* t = &o.transform(); t; t = t->parent())
            if (const auto* c = t->gameObject().getComponent<Canvas>()) canvas = c;
        if (!canvas) continue;
        CanvasRect r;
        if (!canvasRectOf(o, canvas->referenceResolution, r)) continue;
        // One short side is enough: at minPx 48, 200 x 40 is reported and 48 x 48 is not.
        if (r.size.x < minPx || r.size.y < minPx) out.push_back({o.path(), r.size.x, r.size.y});
    }
    return out;
}

} // namespace engine
