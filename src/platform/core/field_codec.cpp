/*
 * Parses colours, turns JSON values into short text for messages and narrows numbers to float, as
 * helpers for the codec templates in the header. It also makes the calls that need GameObject and
 * the asset manager in full, which the header only declares. Bad input ends in LoadContext::fail,
 * which does not return, so the code after a check can rely on it.
 */
#include "platform/core/field_codec.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/assets.h"
#include "platform/core/game_object.h"

namespace engine {

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, LoadContext& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Alpha starts at 255, so "#ff8000" gives about (1, 0.502, 0, 1). The length is tested
        // along with the count of parts because sscanf ignores text left over after the last one.
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok =
            (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok)
            c.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " +
                   detail::describeJson(j));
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

namespace {
constexpr int kDescribeDepth = 3;
constexpr std::size_t kDescribeItems = 4;
constexpr std::size_t kDescribeChars = 80;

// Appends j to out, going down at most depth levels. At depth 3, [1,2,3,4,5] becomes "[1, 2, 3, 4,
// ...]" and [[[[1]]]] becomes "[[[[...]]]]".
void describeInto(const nlohmann::json& j, int depth, std::string& out) {
    if (j.is_array() || j.is_object()) {
        const bool array = j.is_array();
        if (j.empty()) {
            out += array ? "[]" : "{}";
            return;
        }
        if (depth == 0) {
            out += array ? "[...]" : "{...}";
            return;
        }
        out += array ? '[' : '{';
        std::size_t n = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++n) {
            if (n > 0) out += ", ";
            if (n == kDescribeItems) {
                out += "...";
                break;
            }
            if (!array) out += nlohmann::json(it.key()).dump() + ": ";
            describeInto(it.value(), depth - 1, out);
        }
        out += array ? ']' : '}';
        return;
    }
    // With the replace handler, invalid UTF-8 is substituted; the default one would throw while a
    // message is being built.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kDescribeChars) text = text.substr(0, kDescribeChars) + "...";
    out += text;
}
} // namespace

std::string describeJson(const nlohmann::json& j) {
    std::string out;
    describeInto(j, kDescribeDepth, out);
    return out;
}

float toFloat(const nlohmann::json& j, LoadContext& c) {
    const double d = j.get<double>();
    // The negated test refuses NaN as well, for which the comparison is false.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        c.fail("expected a number a float can hold, got " + describeJson(j));
    return static_cast<float>(d);
}

// An object without a scene id is named by its address, which tells live objects apart within one
// run but means nothing in the next.
std::string liveRefId(const GameObject* o) {
    if (!o->sceneId().empty()) return o->sceneId();
    char buf[32];
    std::snprintf(buf, sizeof buf, "#%p", static_cast<const void*>(o));
    return buf;
}
// Without an id of its own, the component must already sit on an object, whose id then stands in.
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
