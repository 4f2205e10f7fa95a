// Short reads and writes of the preference store for the front-end screens. A world
// without a store (a tool, a bare test) reads every key as its default and keeps nothing.
#pragma once

#include <string>

#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace game::stored {

inline int getInt(engine::World& w, const std::string& key, int def = 0) {
    return w.prefs() ? w.prefs()->getInt(key, def) : def;
}
inline float getFloat(engine::World& w, const std::string& key, float def = 0) {
    return w.prefs() ? w.prefs()->getFloat(key, def) : def;
}
inline void setInt(engine::World& w, const std::string& key, int value) {
    if (w.prefs()) w.prefs()->setInt(key, value);
}
inline void setFloat(engine::World& w, const std::string& key, float value) {
    if (w.prefs()) w.prefs()->setFloat(key, value);
}
inline void setString(engine::World& w, const std::string& key, std::string value) {
    if (w.prefs()) w.prefs()->setString(key, std::move(value));
}

} // namespace game::stored
