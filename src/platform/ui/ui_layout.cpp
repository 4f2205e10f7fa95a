/*
 * Flattens the world's canvases into one back-to-front list of nodes in screen pixels. Each root
 * canvas gets a scale, then a recursive walk hands rectangle, rotation and clip from parent to
 * child. Open dropdowns met on the way are set aside and their lists appended last, which puts
 * them over every canvas. Rectangles stay in canvas units, y up, until toScreen scales and flips
 * them. Queries for a single object climb to its root canvas and come back down through the same
 * placement step, so they agree with the full walk.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
    // Rectangles that do not meet end up with no width or height, and contains() is then false for
    // every point: 0..10 against 20..30 gives x0 = 20, x1 = 10, so w = 0.
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float canvasScale(const Canvas& canvas, Vec2 screen) {
    const Vec2 ref = canvas.referenceResolution;
    // Keeps zero and negative sizes away from the divisions and logarithms below, and from callers
    // that divide by the scale.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // The smaller ratio lets the whole reference area fit on the screen.
    if (canvas.expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    // Blend in log space, so a screen twice as wide and half as tall keeps scale 1 at 0.5.
    float match = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
    // Match 0 follows the width alone, 1 the height alone. Reference 800x600 on 1600x600 at 0.5:
    // logs 1 and 0 blend to 0.5, so the scale is about 1.41.
    float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * match);
}

CanvasRect layoutChild(const RectTransform& r, const CanvasRect& parent) {
    // The anchors pick a box inside the parent, sizeDelta grows it, and the pivot point is what
    // gets positioned. Both anchors at 0.5 in a 200-wide parent, sizeDelta 40, pivot 0.5,
    // anchoredPosition 10: the box is the point 100, the pivot lands at 110, the child spans 90 to
    // 130.
    Vec2 lo = parent.min + r.anchorMin * parent.size;
    Vec2 hi = parent.min + r.anchorMax * parent.size;
    Vec2 size = (hi - lo) + r.sizeDelta;
    Vec2 pivotAt = lo + (hi - lo) * r.pivot + r.anchoredPosition;
    return {pivotAt - size * r.pivot, size};
}

namespace {

/// The highest ancestor (or the object itself) carrying a canvas.
const GameObject* rootCanvasObject(const GameObject& o) {
    const GameObject* found = nullptr;
    // Goes on to the top instead of stopping at the first canvas, so a nested canvas never counts
    // as the root.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) found = &t->gameObject();
    return found;
}

struct Placement {
    CanvasRect rect;
    Vec2 pivot{0.5f, 0.5f};
    float rotation = 0;
};

Placement place(const GameObject& o, const Placement& parent, bool isCanvasRoot) {
    Placement p;
    p.rotation = parent.rotation;
    // The root fills the rectangle it is given; its own anchors, scale and rotation are not read.
    if (isCanvasRoot) {
        p.rect = parent.rect;
        return p;
    }
    const auto* rt = o.getComponent<RectTransform>();
    p.rect = rt ? layoutChild(*rt, parent.rect) : parent.rect;
    p.pivot = rt ? rt->pivot : Vec2(0.5f, 0.5f);
    const Vec3 s = o.transform().localScale();
    // Scales about the pivot, which must stay put: 0..100 with pivot 0.5 and scale 2 becomes
    // -50..150.
    if (s.x != 1 || s.y != 1) {
        Vec2 pivotAt = p.rect.min + p.rect.size * p.pivot;
        p.rect.size *= Vec2(s.x, s.y);
        p.rect.min = pivotAt - p.rect.size * p.pivot;
    }
    p.rotation += o.transform().localEulerAngles().z;
    return p;
}

ScreenRect toScreen(const CanvasRect& r, float scale, Vec2 screen) {
    // The top edge becomes y. On a 720-high screen at scale 2, a rectangle from 10 to 60 gets y =
    // 720 - 120 = 600 and h = 100.
    return {r.min.x * scale, screen.y - (r.min.y + r.size.y) * scale, r.size.x * scale,
            r.size.y * scale};
}

struct FrameBuilder {
    Vec2 screen;
    UiBuildScratch& scratch;
    UiFrame& frame;

    const Color* tintOf(const Image* img) const {
        const auto& tints = scratch.tints;
        // Needs the tints sorted by image with one entry each, which buildUiFrame sees to before
        // the walk starts.
        auto it =
            std::lower_bound(tints.begin(), tints.end(), img,
                             [](const auto& entry, const Image* key) { return entry.image < key; });
        return it != tints.end() && it->image == img ? &it->color : nullptr;
    }

    void visit(const GameObject& o, const Placement& parent, const Canvas& canvas, float scale,
               bool clipped, ScreenRect clip, bool root) {
        // Ends the whole branch, not just this object.
        if (!o.activeInHierarchy()) return;
        Placement p = place(o, parent, root);
        UiNode n;
        n.object = const_cast<GameObject*>(&o);
        n.canvas = &canvas;
        n.rect = toScreen(p.rect, scale, screen);
        n.pivot = p.pivot;
        n.rotationDegrees = p.rotation;
        n.scale = scale;
        n.clipped = clipped;
        n.clip = clip;
        if (const auto* img = o.getComponent<Image>())
            if (const Color* tint = tintOf(img)) n.tint = *tint;
        // Added before the children, so they are drawn over it, and before its own mask is
        // applied, so a mask clips what is below it but not itself.
        frame.nodes.push_back(n);
        if (const auto* d = o.getComponent<Dropdown>(); d && d->isActiveAndEnabled() && d->isOpen())
            addOpenDropdown(d, n);
        if (const auto* mask = o.getComponent<RectMask>(); mask && mask->isActiveAndEnabled()) {
            // Nested masks narrow each other. The clip is passed by value, so siblings of this
            // object do not get it.
            clip = clipped ? clip.intersect(n.rect) : n.rect;
            clipped = true;
        }
        for (const Transform* c : o.transform().children())
            visit(c->gameObject(), p, canvas, scale, clipped, clip, false);
    }

    void addOpenDropdown(const Dropdown* d, const UiNode& n) {
        // One list per dropdown (the last node drawn for it stands), in pointer order.
        auto& open = scratch.openDropdowns;
        auto it = std::lower_bound(
            open.begin(), open.end(), d,
            [](const auto& entry, const Dropdown* key) { return entry.first < key; });
        if (it != open.end() && it->first == d)
            it->second = n;
        else
            open.insert(it, {d, n});
    }

    void addDropdownLists() {
        for (const auto& [d, node] : scratch.openDropdowns) {
            UiNode blocker = node;
            blocker.kind = UiNode::Kind::DropdownBlocker;
            blocker.dropdown = d;
            blocker.rect = {0, 0, screen.x, screen.y};
            blocker.clipped = false;
            blocker.rotationDegrees = 0;
            blocker.tint = {1, 1, 1, 1};
            // Goes in ahead of the rows: a search from the top meets the rows first, and the
            // blocker catches everything else on the screen.
            frame.nodes.push_back(blocker);
            const int count = static_cast<int>(d->options.size());
            const float rowH = node.rect.h;
            // Open downwards unless the list would leave the screen; then upwards.
            bool down =
                node.rect.y + node.rect.h + rowH * count <= screen.y || node.rect.y < rowH * count;
            for (int i = 0; i < count; ++i) {
                UiNode item = blocker;
                item.kind = UiNode::Kind::DropdownItem;
                item.option = i;
                // Option 0 is the top row either way. With four rows of 40 and the dropdown at y =
                // 600 on a 720-high screen, the list would reach 800, so it opens upwards, with
                // rows from 440 to 560.
                float y = down ? node.rect.y + rowH * (i + 1) : node.rect.y - rowH * (count - i);
                item.rect = {node.rect.x, y, node.rect.w, rowH};
                frame.nodes.push_back(item);
            }
        }
    }
};

} // namespace

UiFrame buildUiFrame(const World& world, Vec2 screen) {
    UiFrame frame;
    UiBuildScratch scratch;
    buildUiFrame(world, screen, frame, scratch);
    return frame;
}

void buildUiFrame(const World& world, Vec2 screen, UiFrame& out, UiBuildScratch& scratch) {
    out.screen = screen;
    out.nodes.clear();
    scratch.tints.clear();
    scratch.canvases.clear();
    scratch.openDropdowns.clear();
    FrameBuilder b{screen, scratch, out};

    // When several selectables tint one image, the last made decides. (std::sort, not
    // stable_sort, which takes a buffer of its own every call.)
    world.findObjectsOfType(scratch.selectables);
    for (std::size_t i = 0; i < scratch.selectables.size(); ++i)
        if (const Image* img = scratch.selectables[i]->tintedImage())
            scratch.tints.push_back({img, i, scratch.selectables[i]->tint()});
    // Puts the highest order first within each image, and the unique below keeps the first: of
    // orders 0 and 3, 3 stays.
    std::sort(scratch.tints.begin(), scratch.tints.end(), [](const auto& a, const auto& b) {
        return a.image != b.image ? a.image < b.image : a.order > b.order;
    });
    scratch.tints.erase(
        std::unique(scratch.tints.begin(), scratch.tints.end(),
                    [](const auto& a, const auto& b) { return a.image == b.image; }),
        scratch.tints.end());

    // Root canvases: live, the first canvas on their object, and no canvas above them.
    world.findObjectsOfType(scratch.canvasComponents);
    for (const Canvas* c : scratch.canvasComponents) {
        const GameObject* o = c->gameObject();
        if (!c->isActiveAndEnabled() || o->getComponent<Canvas>() != c) continue;
        if (rootCanvasObject(*o) != o) continue;
        scratch.canvases.emplace_back(o, c);
    }
    // Drawn by sort order, then in the order their objects were made.
    std::sort(scratch.canvases.begin(), scratch.canvases.end(), [](const auto& a, const auto& b) {
        if (a.second->sortOrder != b.second->sortOrder)
            return a.second->sortOrder < b.second->sortOrder;
        return a.first->creationOrder() < b.first->creationOrder();
    });
    for (const auto& [o, c] : scratch.canvases) {
        float scale = canvasScale(*c, screen);
        Placement root;
        // The screen measured in canvas units: 1280x720 at scale 2 is laid out as 640x360.
        root.rect = {{0, 0}, screen / scale};
        b.visit(*o, root, *c, scale, false, {}, true);
    }
    b.addDropdownLists();
}

namespace {
bool placementOf(const GameObject& object, Vec2 screen, Placement& out, float& scale) {
    const GameObject* rootObj = rootCanvasObject(object);
    if (!rootObj) return false;
    const Canvas* canvas = rootObj->getComponent<Canvas>();
    scale = canvasScale(*canvas, screen);
    std::vector<const GameObject*> chain;
    // Gathered from the object up to the root, then placed in reverse, since each placement needs
    // its parent's.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (&t->gameObject() == rootObj) break;
    }
    Placement p;
    p.rect = {{0, 0}, screen / scale};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = place(**it, p, *it == rootObj);
    out = p;
    return true;
}
} // namespace

bool screenRectOf(const GameObject& object, Vec2 screen, ScreenRect& out, float* scaleOut) {
    Placement p;
    float scale = 1;
    // Without a canvas above the object, both outputs keep the caller's values.
    if (!placementOf(object, screen, p, scale)) return false;
    out = toScreen(p.rect, scale, screen);
    if (scaleOut) *scaleOut = scale;
    return true;
}

bool canvasRectOf(const GameObject& object, Vec2 screen, CanvasRect& out) {
    Placement p;
    float scale = 1;
    if (!placementOf(object, screen, p, scale)) return false;
    // Stays in canvas units, y up, with no conversion to pixels.
    out = p.rect;
    return true;
}

} // namespace engine
