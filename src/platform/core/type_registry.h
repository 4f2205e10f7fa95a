// The types that scene and data files may name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace engine {

class TypeRegistry {
  public:
    template <class T> void add() { add(typeOf<T>()); }
    void add(const TypeInfo* info) { types_[info->name] = info; }
    /// The type registered under `name`, or null.
    const TypeInfo* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    std::vector<const TypeInfo*> all() const {
        std::vector<const TypeInfo*> out;
        for (const auto& [n, t] : types_)
            out.push_back(t);
        return out;
    }

  private:
    std::map<std::string, const TypeInfo*> types_;
};

} // namespace engine
