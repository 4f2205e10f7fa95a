/*
 * Turns an object and what lies below it into JSON by recursion: dumpObject writes the object's
 * own state, has each live component describe itself, then calls itself for the children not yet
 * destroyed. Flags, tags and lists that would say nothing new are left out.
 */
#include "platform/headless/dump.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace engine {

nlohmann::json dumpObject(const GameObject& o) {
    nlohmann::json out;
    out["name"] = o.name();
    out["active"] = o.activeInHierarchy();
    if (o.activeSelf() != o.activeInHierarchy()) out["activeSelf"] = o.activeSelf();
    if (o.tag() != "Untagged") out["tag"] = o.tag();
    // Rounded to centimetres: enough to see where things are without noise.
    const Vec3 p = o.transform().position();
    // 1.23456 becomes 123.456, then 123, then 1.23; working in double keeps stray float digits out
    // of the printed number.
    auto cm = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    out["position"] = {cm(p.x), cm(p.y), cm(p.z)};
    nlohmann::json comps = nlohmann::json::object();
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) continue;
        nlohmann::json state = nlohmann::json::object();
        c->describe(state);
        if (!c->enabled()) state["enabled"] = false;
        comps[c->typeName()] = state;
    }
    if (!comps.empty()) out["components"] = comps;
    nlohmann::json children = nlohmann::json::array();
    for (const Transform* t : o.transform().children())
        if (!t->gameObject().isDestroyed()) children.push_back(dumpObject(t->gameObject()));
    if (!children.empty()) out["children"] = children;
    return out;
}

} // namespace engine
