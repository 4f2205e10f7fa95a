/*
 * Resolves the material and tint to draw with, with the part lookups falling back to the whole
 * renderer's choice.
 */
#include "platform/media/mesh_renderer.h"

namespace engine {

namespace {
const Material& defaultMaterial() {
    static const Material white;
    return white;
}
Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

Material& MeshRenderer::material() {
    // Once made, the copy no longer follows sharedMaterial, so assigning another shared material
    // later does not alter it.
    if (!own_) own_ = sharedMaterial ? sharedMaterial->clone() : std::make_shared<Material>();
    return *own_;
}

const Material& MeshRenderer::activeMaterial() const {
    if (own_) return *own_;
    if (sharedMaterial) return *sharedMaterial;
    return defaultMaterial();
}

Color MeshRenderer::drawColor() const {
    return multiply(activeMaterial().color, color);
}

const Material& MeshRenderer::partMaterial(int index) const {
    // A non-null entry wins even over the renderer's own copy, so edits made through material() do
    // not show on such a part.
    if (index >= 0 && index < int(materials.size()) && materials[std::size_t(index)])
        return *materials[std::size_t(index)];
    return activeMaterial();
}

Color MeshRenderer::partColor(int index) const {
    return multiply(partMaterial(index).color, color);
}

} // namespace engine
