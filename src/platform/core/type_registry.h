// The types that scene and data files may name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace engine {

class TypeRegistry {
  public:
    /// Registers T under its name. Its type information is built when the name is first
    /// looked up, not here: a run pays only for the types its scenes and data use (on the
    /// web, building all of them at start-up cost a sixteenth of the start).
    template <class T> void add() { types_[T::kTypeName] = Entry{&typeOf<T>, nullptr}; }
    /// The type registered under `name`, or null.
    const TypeInfo* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second.get();
    }
    std::vector<const TypeInfo*> all() const {
        std::vector<const TypeInfo*> out;
        for (const auto& [n, t] : types_)
            out.push_back(t.get());
        return out;
    }

  private:
    struct Entry {
        const TypeInfo* (*build)();
        mutable const TypeInfo* info;
        const TypeInfo* get() const {
            if (!info) info = build();
            return info;
        }
    };
    std::map<std::string, Entry, std::less<>> types_;
};

} // namespace engine
