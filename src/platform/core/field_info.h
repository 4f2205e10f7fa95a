// The description of one reflected field, shared by objects and plain structs.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class LoadContext;

/// One reflected field of a type `Holder` (an Object subclass, or a plain struct used as
/// a field value).
template <class Holder> struct FieldInfoOf {
    std::string name;
    std::function<void(Holder&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const Holder&)> write;
    /// For fields holding object or component references: the object at `index` (0 for a
    /// single reference), or nullptr. Empty for other fields.
    std::function<GameObject*(const Holder&, int index)> objectAt;
};
} // namespace engine
