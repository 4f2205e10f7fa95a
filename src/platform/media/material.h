// How a surface looks: colour, main texture and named float properties.
//
// A material is a data asset ({"type": "Material", "fields": {...}} under materials/) or
// made in code. Desktop: shade with color * texture (texture may be null = white) and the
// sun light; the floats "glossiness" and "emission" are read if present.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/media/texture.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void fields(StructBuilder<MaterialFloat>& b) {
        b.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
    }
};

class Material : public DataAsset {
    HR_TYPE(Material, DataAsset)

  public:
    static void reflect(TypeBuilder<Material>& t) {
        t.field("color", &Material::color)
            .field("mainTexture", &Material::mainTexture)
            .field("floats", &Material::floats);
    }

    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;
    std::vector<MaterialFloat> floats;

    /// A named float; `fallback` when the material has none by that name.
    float getFloat(const std::string& name, float fallback = 0) const;
    void setFloat(const std::string& name, float value);
    bool hasFloat(const std::string& name) const;

    /// An independent copy (what a renderer's own material starts from).
    std::shared_ptr<Material> clone() const;
};

} // namespace engine
