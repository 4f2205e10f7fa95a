// Reflection: each behaviour or data asset lists its fields and its bindable operations
// in one static function,
//
//     static void reflect(engine::TypeBuilder<GameManager>& t) {
//         t.field("howManyLevels", &GameManager::howManyLevels);
//         t.op("levelComplete", &GameManager::levelComplete);
//     }
//
// Scene files set fields by these names; buttons, scripts and delayed calls call the
// operations by name. Nothing else in the game needs string dispatch.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/field_info.h"

namespace engine {

class GameObject;
class LoadContext;
class Object;
struct TypeInfo;

template <class T> const TypeInfo* typeOf();

/// Base of everything with reflected fields: components and data assets.
class Object {
  public:
    virtual ~Object() = default;
    virtual const TypeInfo* typeInfo() const = 0;
    /// The registered type name, e.g. "GameManager".
    const std::string& typeName() const;
};

/// The kind of the single argument a bindable operation takes.
enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* argKindName(ArgKind k);

/// An argument for an operation called by name.
struct Arg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    GameObject* object = nullptr;

    static Arg none() { return {}; }
    static Arg ofInt(int v) {
        Arg a;
        a.kind = ArgKind::Int;
        a.i = v;
        return a;
    }
    static Arg ofFloat(float v) {
        Arg a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static Arg ofBool(bool v) {
        Arg a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
    static Arg ofString(std::string v) {
        Arg a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    static Arg ofObject(GameObject* v) {
        Arg a;
        a.kind = ArgKind::Object;
        a.object = v;
        return a;
    }
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object&, const Arg&)> call;
};

using FieldInfo = FieldInfoOf<Object>;

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    /// Creates a fresh instance; empty for abstract types.
    std::function<std::shared_ptr<Object>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// Which per-frame moments the type overrides; the frame loop calls only those.
    bool hasUpdate = true, hasFixedUpdate = true, hasLateUpdate = true;

    /// Looks in this type, then its bases.
    const FieldInfo* field(const std::string& n) const;
    const OpInfo* op(std::string_view n) const;
    bool isA(const TypeInfo* other) const;
};

/// Calls `op` on `target` with `arg`, converting compatible argument kinds. Returns an
/// error text, empty on success.
std::string callOperation(Object& target, const std::string& op, const Arg& arg);
/// The error callOperation would give for calling `op` of `type` with `arg`, without
/// calling it; empty when the call would go through.
std::string checkOperation(const TypeInfo& type, const std::string& op, const Arg& arg);

} // namespace engine

#include "platform/core/field_codec.h"

namespace engine {

template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// `member` may belong to T or to one of its bases.
    template <class V, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& field(const char* name, V B::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Object& o, const nlohmann::json& j, LoadContext& c) {
            FieldCodec<V>::read(j, static_cast<T&>(o).*member, c);
        };
        f.write = [member](const Object& o) {
            return FieldCodec<V>::write(static_cast<const T&>(o).*member);
        };
        if constexpr (FieldCodec<V>::kHoldsObjects) {
            f.objectAt = [member](const Object& o, int index) -> GameObject* {
                return FieldCodec<V>::objectAt(static_cast<const T&>(o).*member, index);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& op(const char* name, void (T::*fn)()) {
        return addOp(name, ArgKind::None,
                     [fn](Object& o, const Arg&) { (static_cast<T&>(o).*fn)(); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(int)) {
        return addOp(name, ArgKind::Int,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(a.i); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(float)) {
        return addOp(name, ArgKind::Float,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(a.f); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(bool)) {
        return addOp(name, ArgKind::Bool,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(a.b); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(std::string)) {
        return addOp(name, ArgKind::String,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(a.s); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(const std::string&)) {
        return addOp(name, ArgKind::String,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(a.s); });
    }
    TypeBuilder& op(const char* name, void (T::*fn)(GameObject*)) {
        return addOp(name, ArgKind::Object,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(a.object); });
    }

  private:
    TypeBuilder& addOp(const char* name, ArgKind kind,
                       std::function<void(Object&, const Arg&)> call) {
        info_.ops.push_back({name, kind, std::move(call)});
        return *this;
    }
    TypeInfo& info_;
};

/// Marks component types, whose frame hooks are detected when their type is built.
struct ComponentTag {};
template <class T> void detectFrameHooks(TypeInfo& info);

namespace detail {
template <class T, class = void> struct HasBase : std::false_type {};
template <class T> struct HasBase<T, std::void_t<typename T::BaseType>> : std::true_type {};

template <class T> TypeInfo* buildTypeInfo() {
    auto* info = new TypeInfo; // lives for the whole run, like the type itself
    info->name = T::kTypeName;
    if constexpr (HasBase<T>::value) {
        if constexpr (!std::is_same_v<typename T::BaseType, Object>)
            info->base = typeOf<typename T::BaseType>();
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::shared_ptr<Object>(std::make_shared<T>()); };
    if constexpr (std::is_base_of_v<ComponentTag, T>) detectFrameHooks<T>(*info);
    TypeBuilder<T> b(*info);
    T::reflect(b);
    return info;
}
} // namespace detail

/// The type information of T, built on first use from T::reflect.
template <class T> const TypeInfo* typeOf() {
    static const TypeInfo* info = detail::buildTypeInfo<T>();
    return info;
}

} // namespace engine

/// Declares a reflected type: its registered name and its reflected base.
#define HR_TYPE(Class, Base)                                                                       \
  public:                                                                                          \
    static constexpr const char* kTypeName = #Class;                                               \
    using BaseType = Base;                                                                         \
    const ::engine::TypeInfo* typeInfo() const override {                                          \
        return ::engine::typeOf<Class>();                                                          \
    }                                                                                              \
                                                                                                   \
  private:
