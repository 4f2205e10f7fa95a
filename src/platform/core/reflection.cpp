/*
 * Finds fields and operations by name along a type's chain of TypeInfo records, and calls
 * operations with converted arguments. Lookups start at the type and follow its base pointers.
 * callOperation and checkOperation share the lookup and convertArg, so a binding can be checked
 * ahead of time with the same verdict. Failures come back as text, and an empty string means
 * success.
 */
#include "platform/core/reflection.h"

#include "platform/core/game_object.h"

namespace engine {

const std::string& Object::typeName() const {
    return typeInfo()->name;
}

const char* argKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::String:
        return "string";
    case ArgKind::Object:
        return "object";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// The walk starts at the type itself, so a field listed again in a derived type hides the base's.
// The result points into the fields vector, so it holds only while that vector does not grow.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

// Types are compared by address, which works because typeOf() keeps one TypeInfo per type. A type
// counts as its own kind, and null matches nothing.
bool TypeInfo::isA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

namespace {
// Converts between the kinds a scene or script may reasonably mean: 3 for 3.0, "1" for 1.
bool convertArg(const Arg& in, ArgKind want, Arg& out, std::string& error) {
    // The copy carries the original value along; the cases below fill in the member for the wanted
    // kind.
    out = in;
    out.kind = want;
    if (in.kind == want) return true;
    try {
        switch (want) {
        case ArgKind::None:
            return true; // extra arguments are ignored, as UI events do
        case ArgKind::Int:
            if (in.kind == ArgKind::Float) {
                // The cast drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2.
                out.i = static_cast<int>(in.f);
                return true;
            }
            if (in.kind == ArgKind::Bool) {
                out.i = in.b ? 1 : 0;
                return true;
            }
            if (in.kind == ArgKind::String) {
                std::size_t n;
                // stoi throws on "abc", which the catch below turns into the error text. On "12px"
                // it stops with n at 2 of 4 characters, and that is refused too.
                out.i = std::stoi(in.s, &n);
                if (n == in.s.size()) return true;
                break;
            }
            if (in.kind == ArgKind::None) {
                out.i = 0;
                return true;
            }
            break;
        case ArgKind::Float:
            if (in.kind == ArgKind::Int) {
                out.f = static_cast<float>(in.i);
                return true;
            }
            if (in.kind == ArgKind::String) {
                std::size_t n;
                out.f = std::stof(in.s, &n);
                if (n == in.s.size()) return true;
                break;
            }
            if (in.kind == ArgKind::None) {
                out.f = 0;
                return true;
            }
            break;
        case ArgKind::Bool:
            if (in.kind == ArgKind::Int) {
                out.b = in.i != 0;
                return true;
            }
            // Just these two spellings are accepted; "1" or "True" is refused.
            if (in.kind == ArgKind::String && (in.s == "true" || in.s == "false")) {
                out.b = in.s == "true";
                return true;
            }
            if (in.kind == ArgKind::None) {
                out.b = false;
                return true;
            }
            break;
        case ArgKind::String:
            if (in.kind == ArgKind::Int) {
                out.s = std::to_string(in.i);
                return true;
            }
            if (in.kind == ArgKind::None) {
                out.s.clear();
                return true;
            }
            break;
        case ArgKind::Object:
            if (in.kind == ArgKind::None) {
                out.object = nullptr;
                return true;
            }
            break;
        }
    } catch (const std::exception&) {
    }
    error = std::string("expects ") + argKindName(want) + ", got " + argKindName(in.kind);
    return false;
}
} // namespace

std::string checkOperation(const TypeInfo& type, const std::string& opName, const Arg& arg) {
    const OpInfo* op = type.op(opName);
    if (!op) return type.name + " has no operation '" + opName + "'";
    Arg converted;
    std::string error;
    if (!convertArg(arg, op->arg, converted, error)) return type.name + "." + opName + " " + error;
    return {};
}

std::string callOperation(Object& target, const std::string& opName, const Arg& arg) {
    const OpInfo* op = target.typeInfo()->op(opName);
    if (!op) return target.typeName() + " has no operation '" + opName + "'";
    Arg converted;
    std::string error;
    if (!convertArg(arg, op->arg, converted, error))
        return target.typeName() + "." + opName + " " + error;
    // Reached only after the conversion succeeded, so the wrapper made by TypeBuilder finds its
    // value in the member it reads.
    op->call(target, converted);
    return {};
}

} // namespace engine
