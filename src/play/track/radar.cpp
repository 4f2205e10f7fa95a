/*
 * Redraws the radar each frame around the active truck. update turns world positions into pixel
 * offsets with onRadar and hands them to place, which moves and shows the blips. Living enemies in
 * range take blips from a fixed pool in the order they are found, and the rest of the pool is
 * hidden. The object from nextTaskObject has a blip of its own.
 */
#include "play/track/radar.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "play/track/armoured_truck.h"
#include "play/track/enemy.h"
#include "play/track/track_targets.h"

namespace game {

void Radar::reflect(engine::TypeBuilder<Radar>& t) {
    t.field("rangeMetres", &Radar::rangeMetres)
        .field("radiusPixels", &Radar::radiusPixels)
        .field("enemyBlips", &Radar::enemyBlips)
        .field("taskBlip", &Radar::taskBlip);
}

namespace {

// Where `at` shows on the radar of a truck at `centre` heading `forward`, in pixels from
// the middle (x right, y up); `clampToRim` keeps far points on the rim.
engine::Vec2 onRadar(const engine::Vec3& centre, const engine::Vec3& forward,
                     const engine::Vec3& at, float metresPerPixel, float radius, bool clampToRim,
                     bool& inside) {
    // Height is ignored. The heading must have a ground part, since a zero vector cannot be
    // normalised; update makes sure of that.
    const engine::Vec2 f = glm::normalize(engine::Vec2(forward.x, forward.z));
    const engine::Vec2 r(f.y, -f.x); // the truck's right on the ground
    const engine::Vec2 d(at.x - centre.x, at.z - centre.z);
    engine::Vec2 p(glm::dot(d, r), glm::dot(d, f));
    // With 150 m shown over 100 pixels the scale is 1.5, so an enemy 75 m straight ahead lands at
    // (0, 50).
    p /= metresPerPixel;
    const float len = glm::length(p);
    inside = len <= radius;
    // A point 300 pixels out is scaled by 100/300, which keeps its direction. `inside` still
    // reports false for it.
    if (!inside && clampToRim && len > 0) p *= radius / len;
    return p;
}

void place(engine::GameObject* blip, const engine::Vec2& p, bool on) {
    if (!blip) return;
    blip->setActive(on);
    if (auto* rt = blip->getComponent<engine::RectTransform>()) rt->anchoredPosition = p;
}

} // namespace

void Radar::update() {
    ArmouredTruck* truck = ArmouredTruck::active(world());
    // Without a truck the blips stay as they were last drawn. The range checks also keep the scale
    // finite and above zero.
    if (!truck || rangeMetres <= 0 || radiusPixels <= 0) return;
    const engine::Vec3 centre = truck->transform().position();
    engine::Vec3 forward = truck->transform().forward();
    // A truck pointing straight up or down has no heading on the ground, so world z stands in.
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f) forward = {0, 0, 1};
    const float scale = rangeMetres / radiusPixels;
    size_t used = 0;
    for (Enemy* e : world().findObjectsOfType<Enemy>()) {
        if (!e->alive() || used >= enemyBlips.size()) continue;
        bool inside = false;
        const engine::Vec2 p =
            onRadar(centre, forward, e->transform().position(), scale, radiusPixels, false, inside);
        if (!inside) continue;
        place(enemyBlips[used++].get(), p, true);
    }
    // Hides blips left over from a frame with more enemies in range.
    for (; used < enemyBlips.size(); ++used)
        if (engine::GameObject* b = enemyBlips[used].get()) b->setActive(false);
    engine::GameObject* task = nextTaskObject(world());
    bool inside = false;
    const engine::Vec2 p = task ? onRadar(centre, forward, task->transform().position(), scale,
                                          radiusPixels, true, inside)
                                : engine::Vec2(0, 0);
    place(taskBlip.get(), p, task != nullptr);
}

} // namespace game
