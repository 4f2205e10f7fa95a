#include "platform/core/field_codec.h"

#include <cstdio>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"

namespace engine {

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok =
            (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        float f[3];
        detail::readFloats<3>(j, f, c);
        v = {f[0], f[1], f[2], 1};
        return;
    }
    float f[4];
    detail::readFloats<4>(j, f, c);
    v = {f[0], f[1], f[2], f[3]};
}

namespace detail {
std::string liveRefId(const GameObject* o) {
    if (!o->sceneId().empty()) return o->sceneId();
    char buf[32];
    std::snprintf(buf, sizeof buf, "#%p", static_cast<const void*>(o));
    return buf;
}
std::string liveRefId(const Component* c) {
    if (!c->sceneId().empty()) return c->sceneId();
    return liveRefId(c->gameObject());
}
GameObject* objectOfComponent(const Component* c) {
    return c->gameObject();
}
std::shared_ptr<Asset> loadAssetOfKind(LoadContext& c, const std::string& path,
                                       std::type_index kind, std::string& error) {
    return c.assets().loadKind(kind, path, error);
}
std::shared_ptr<Object> loadDataAsset(LoadContext& c, const std::string& path, const TypeInfo* type,
                                      std::string& error) {
    return c.assets().loadData(path, type, error);
}
} // namespace detail

} // namespace engine
