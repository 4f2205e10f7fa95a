// How each kind of field value is read from and written to scene JSON.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/field_info.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Asset;
class AssetManager;
class Component;
class GameObject;
class Object;
struct TypeInfo;
template <class T> const TypeInfo* typeOf();

// Has no body, so a field of an unsupported type fails at compile time rather than at load. Each
// specialisation supplies read, write and kHoldsObjects; the second parameter is there for
// specialisations that hold on a condition, as the enum one does through enable_if.
template <class V, class = void> struct FieldCodec;

/// Plain structs used as field values declare `static void fields(StructBuilder<S>&)`.
template <class S> class StructBuilder;

namespace detail {
/// A value as a message shows it: short, and never deeper than a few levels, so a huge or
/// deeply nested value in a bad file makes a readable line (and no deep recursion).
std::string describeJson(const nlohmann::json& j);
/// A JSON number as a float; one too large for a float is refused rather than read as
/// infinity (which would poison every pose and sum it reaches).
float toFloat(const nlohmann::json& j, LoadContext& c);

template <class V>
[[noreturn]] void wrongType(LoadContext& c, const char* expected, const nlohmann::json& j) {
    c.fail(std::string("expected ") + expected + ", got " + describeJson(j));
}
} // namespace detail

// The default of false switches off the reference handling in the vector codec; the Ref codec
// declares true instead.
template <class V> struct FieldCodecBase { static constexpr bool kHoldsObjects = false; };

template <> struct FieldCodec<int> : FieldCodecBase<int> {
    static void read(const nlohmann::json& j, int& v, LoadContext& c) {
        if (!j.is_number()) detail::wrongType<int>(c, "a number", j);
        // Converting a number outside int's range is undefined; such a value is refused.
        const double d = j.get<double>();
        // A double holds both limits of a 32-bit int exactly: 2147483647 passes and 2147483648 is
        // refused. The negated test also refuses NaN, for which both comparisons are false.
        if (!(d >= static_cast<double>(INT32_MIN) && d <= static_cast<double>(INT32_MAX)))
            c.fail("expected a whole number from " + std::to_string(INT32_MIN) + " to " +
                   std::to_string(INT32_MAX) + ", got " + detail::describeJson(j));
        // Unsigned is asked first because is_number_integer is true of unsigned numbers too; the
        // parser stores 5 as unsigned and -5 as signed. A number with a fraction is cut towards
        // zero, so 2.7 reads as 2 and -2.7 as -2.
        if (j.is_number_unsigned())
            v = static_cast<int>(j.get<std::uint64_t>());
        else if (j.is_number_integer())
            v = static_cast<int>(j.get<std::int64_t>());
        else
            v = static_cast<int>(d);
    }
    static nlohmann::json write(const int& v) { return v; }
};

template <> struct FieldCodec<float> : FieldCodecBase<float> {
    static void read(const nlohmann::json& j, float& v, LoadContext& c) {
        if (!j.is_number()) detail::wrongType<float>(c, "a number", j);
        v = detail::toFloat(j, c);
    }
    static nlohmann::json write(const float& v) { return v; }
};

template <> struct FieldCodec<bool> : FieldCodecBase<bool> {
    static void read(const nlohmann::json& j, bool& v, LoadContext& c) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>() != 0;
        else
            detail::wrongType<bool>(c, "true or false", j);
    }
    static nlohmann::json write(const bool& v) { return v; }
};

template <> struct FieldCodec<std::string> : FieldCodecBase<std::string> {
    static void read(const nlohmann::json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) detail::wrongType<std::string>(c, "a string", j);
        v = j.get<std::string>();
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

namespace detail {
// out must have room for N floats. They are stored as they are checked, so when the third element
// is bad the first two have already been written.
template <int N> void readFloats(const nlohmann::json& j, float* out, LoadContext& c) {
    if (!j.is_array() || j.size() != N) {
        c.fail("expected an array of " + std::to_string(N) + " numbers, got " + describeJson(j));
    }
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number())
            c.fail("expected an array of " + std::to_string(N) + " numbers, got " +
                   describeJson(j));
        out[i] = toFloat(j[i], c);
    }
}
} // namespace detail

template <> struct FieldCodec<Vec2> : FieldCodecBase<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, LoadContext& c) {
        // Fills y through the address of x, so it relies on Vec2 keeping its floats side by side
        // in that order; the Vec3 codec and the Euler angles below lean on the same layout.
        detail::readFloats<2>(j, &v.x, c);
    }
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};
template <> struct FieldCodec<Vec3> : FieldCodecBase<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, LoadContext& c) {
        detail::readFloats<3>(j, &v.x, c);
    }
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};
/// Rotations are written as Euler angles in degrees; [x, y, z, w] is read as a unit
/// quaternion (what model files hold, exactly).
template <> struct FieldCodec<Quat> : FieldCodecBase<Quat> {
    static void read(const nlohmann::json& j, Quat& v, LoadContext& c) {
        if (j.is_array() && j.size() == 4) {
            float q[4];
            detail::readFloats<4>(j, q, c);
            // The constructor takes w first while the file has it last: [0, 0, 0, 1] becomes w =
            // 1, the identity.
            v = Quat(q[3], q[0], q[1], q[2]);
            // Tested before normalize, which divides by the length. Scaled input is accepted: [0,
            // 0, 0, 2] also ends as the identity.
            if (glm::length(v) < 1e-6f) c.fail("a rotation quaternion cannot be all zeros");
            v = glm::normalize(v);
            return;
        }
        Vec3 e;
        detail::readFloats<3>(j, &e.x, c);
        v = quatFromEulerDegrees(e);
    }
    static nlohmann::json write(const Quat& v) {
        return FieldCodec<Vec3>::write(eulerDegreesFromQuat(v));
    }
};
/// Colours are [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <> struct FieldCodec<Color> : FieldCodecBase<Color> {
    static void read(const nlohmann::json& j, Color& v, LoadContext& c);
    static nlohmann::json write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

// Enums are stored by number, so renumbering the enumerators changes what existing files mean. A
// name in the file is refused by the int codec.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : FieldCodecBase<E> {
    static void read(const nlohmann::json& j, E& v, LoadContext& c) {
        int i = 0;
        FieldCodec<int>::read(j, i, c);
        v = static_cast<E>(i);
    }
    static nlohmann::json write(const E& v) { return static_cast<int>(v); }
};

template <class V> struct FieldCodec<std::vector<V>> {
    static constexpr bool kHoldsObjects = FieldCodec<V>::kHoldsObjects;
    static void read(const nlohmann::json& j, std::vector<V>& v, LoadContext& c) {
        if (!j.is_array()) detail::wrongType<V>(c, "an array", j);
        // Sized once before reading: deferred references keep pointers to the elements.
        // Read a second time (an override of a prefab's list), the first reading's
        // references must not land in the freed elements.
        if constexpr (kHoldsObjects)
            if (!v.empty()) c.dropDeferredWithin(v.data(), v.data() + v.size());
        // Cleared first because resize alone would keep the old elements, and a struct element
        // leaves the members its JSON does not name as they were. So the new list replaces the old
        // one: three elements read over with a list of one leave one fresh element.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(c, "[" + std::to_string(i) + "]");
            FieldCodec<V>::read(j[i], v[i], c);
        }
    }
    static nlohmann::json write(const std::vector<V>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& e : v)
            out.push_back(FieldCodec<V>::write(e));
        return out;
    }
    // Picks the element by index and asks its codec for entry 0, the only one a single reference
    // has. An index outside the list gives nullptr, as does an empty reference. The constexpr test
    // is needed because the plain codecs have no objectAt to call.
    static GameObject* objectAt(const std::vector<V>& v, int index) {
        if constexpr (kHoldsObjects) {
            if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
            return FieldCodec<V>::objectAt(v[index], 0);
        } else {
            return nullptr;
        }
    }
};

namespace detail {
// Null has to be handled before the call, as it is refused here along with a bare string such as
// "gm". Nothing is returned after fail because fail does not return.
inline std::string refId(const nlohmann::json& j, LoadContext& c) {
    if (j.is_object() && j.contains("ref") && j["ref"].is_string())
        return j["ref"].get<std::string>();
    c.fail("expected a reference {\"ref\": \"id\"} or null, got " + describeJson(j));
}
std::string liveRefId(const GameObject* o);
std::string liveRefId(const Component* o);
GameObject* objectOfComponent(const Component* c);
std::shared_ptr<Asset> loadAssetOfKind(LoadContext& c, const std::string& path,
                                       std::type_index kind, std::string& error);
std::shared_ptr<Object> loadDataAsset(LoadContext& c, const std::string& path, const TypeInfo* type,
                                      std::string& error);
} // namespace detail

/// References to objects and components: {"ref": "id"} or null, resolved after the whole
/// scene is built.
template <class T> struct FieldCodec<Ref<T>> {
    static constexpr bool kHoldsObjects = true;
    static void read(const nlohmann::json& j, Ref<T>& v, LoadContext& c) {
        v.reset();
        if (j.is_null()) return;
        std::string id = detail::refId(j, c);
        // The deferred step captures the address of v and its own copy of the id. The field must
        // therefore stay where it is until the deferred steps have run, and c must outlive them.
        Ref<T>* target = &v;
        c.defer(
            [target, id, &c] {
                if constexpr (std::is_same_v<T, GameObject>) {
                    *target = resolveObjectRef(c, id);
                } else {
                    auto comp = resolveComponentRef(
                        c, id,
                        [](const Component* p) { return dynamic_cast<const T*>(p) != nullptr; },
                        T::kTypeName);
                    *target = std::dynamic_pointer_cast<T>(comp);
                }
            },
            target);
    }
    static nlohmann::json write(const Ref<T>& v) {
        if (!v) return nullptr;
        return {{"ref", detail::liveRefId(v.get())}};
    }
    // The index is ignored, as there is one reference; a component reference gives the object the
    // component sits on.
    static GameObject* objectAt(const Ref<T>& v, int) {
        if constexpr (std::is_same_v<T, GameObject>)
            return v.get();
        else
            return v ? detail::objectOfComponent(v.get()) : nullptr;
    }
};

/// Assets by path relative to the asset folder, e.g. "sounds/click.wav", or null.
template <class A> struct FieldCodec<std::shared_ptr<A>> : FieldCodecBase<std::shared_ptr<A>> {
    static void read(const nlohmann::json& j, std::shared_ptr<A>& v, LoadContext& c) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) detail::wrongType<A>(c, "an asset path", j);
        std::string error;
        const std::string path = j.get<std::string>();
        if constexpr (std::is_base_of_v<Object, A>)
            v = std::dynamic_pointer_cast<A>(detail::loadDataAsset(c, path, typeOf<A>(), error));
        else
            v = std::dynamic_pointer_cast<A>(
                detail::loadAssetOfKind(c, path, std::type_index(typeid(A)), error));
        // v is null either because loading failed, with the reason in error, or because the cast
        // found another type, in which case error is empty.
        if (!v) c.fail(error.empty() ? "asset '" + path + "' is not of the expected kind" : error);
    }
    static nlohmann::json write(const std::shared_ptr<A>& v) {
        if (!v) return nullptr;
        return v->assetPath;
    }
};

/// A struct field value; S declares `static void fields(StructBuilder<S>&)`.
template <class S> struct StructInfo {
    std::vector<FieldInfoOf<S>> fields;
    // Runs S::fields once per struct type, on the first call; later calls share the finished list.
    // The static local is initialised once even when several threads arrive together.
    static const StructInfo& get() {
        static const StructInfo info = [] {
            StructInfo i;
            StructBuilder<S> b(i);
            S::fields(b);
            return i;
        }();
        return info;
    }
};

template <class S> class StructBuilder {
  public:
    explicit StructBuilder(StructInfo<S>& info) : info_(info) {}
    // V is deduced from the member pointer, which picks the codec at compile time; the lambdas
    // then hide V, so members of different types fit in one vector. objectAt stays empty, so it
    // has to be tested before it is called.
    template <class V> StructBuilder& field(const char* name, V S::*member) {
        FieldInfoOf<S> f;
        f.name = name;
        f.read = [member](S& s, const nlohmann::json& j, LoadContext& c) {
            FieldCodec<V>::read(j, s.*member, c);
        };
        f.write = [member](const S& s) { return FieldCodec<V>::write(s.*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

  private:
    StructInfo<S>& info_;
};

template <class S>
requires requires(StructBuilder<S>& b) {
    S::fields(b);
}
struct FieldCodec<S> : FieldCodecBase<S> {
    static void read(const nlohmann::json& j, S& v, LoadContext& c) {
        if (!j.is_object()) detail::wrongType<S>(c, "an object", j);
        const auto& info = StructInfo<S>::get();
        // Walks the keys present in the JSON, not the declared fields, so a member the file leaves
        // out keeps the value v came with. With {"x": 1}, a member y is untouched.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfoOf<S>* f = nullptr;
            for (const auto& candidate : info.fields)
                if (candidate.name == it.key()) f = &candidate;
            // Opened before the unknown-field check, so that failure is also raised within the
            // scope of its key. Scopes nest as codecs call each other: ".points", then "[2]", then
            // ".x".
            FieldScope scope(c, "." + it.key());
            if (!f) c.fail("unknown field '" + it.key() + "'");
            f->read(v, it.value(), c);
        }
    }
    // Writes every declared field, including those at their defaults, so the output does not
    // depend on which ones the file named.
    static nlohmann::json write(const S& v) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& f : StructInfo<S>::get().fields)
            out[f.name] = f.write(v);
        return out;
    }
};

} // namespace engine
