/*
 * Finds named floats by a linear search, so the first of any duplicates is the one read and
 * changed.
 */
#include "platform/media/material.h"

namespace engine {

float Material::getFloat(const std::string& name, float fallback) const {
    for (const auto& f : floats)
        if (f.name == name) return f.value;
    return fallback;
}

void Material::setFloat(const std::string& name, float value) {
    for (auto& f : floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    floats.push_back({name, value});
}

bool Material::hasFloat(const std::string& name) const {
    for (const auto& f : floats)
        if (f.name == name) return true;
    return false;
}

std::shared_ptr<Material> Material::clone() const {
    auto m = std::make_shared<Material>();
    m->color = color;
    // The copy shares this texture, while the floats below are copied by value and can be edited
    // apart.
    m->mainTexture = mainTexture;
    m->floats = floats;
    m->assetPath = assetPath;
    return m;
}

} // namespace engine
