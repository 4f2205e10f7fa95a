// Draws a primitive shape, or a mesh from a model file, with its materials at its
// object's transform.
//
// Desktop: for every live, visible MeshRenderer build (once per primitive kind) a unit
// mesh: Box/Wedge 1x1x1 centred, Cylinder and Capsule 1 across and 1 high along Y,
// Sphere 1 across, Plane 1x1 in XZ facing +Y, Wedge a ramp rising from -Z (height 0) to
// +Z (height 1); scale it by `size`, then by the object's world transform, and shade it
// with drawColor() and activeMaterial()->mainTexture.
//
// With a `mesh` the primitive is not drawn: each part of the mesh is drawn with
// partMaterial(its material index), coloured by that material, `color` and the mesh's
// vertex colours; `size` still scales it.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
    HR_TYPE(MeshRenderer, Behaviour)

  public:
    enum class Primitive { Box, Cylinder, Sphere, Plane, Wedge, Capsule };

    static void reflect(TypeBuilder<MeshRenderer>& t) {
        t.field("primitive", &MeshRenderer::primitive)
            .field("size", &MeshRenderer::size)
            .field("color", &MeshRenderer::color)
            .field("material", &MeshRenderer::sharedMaterial)
            .field("visible", &MeshRenderer::visible)
            .field("castShadows", &MeshRenderer::castShadows)
            .field("mesh", &MeshRenderer::mesh)
            .field("materials", &MeshRenderer::materials);
    }

    Primitive primitive = Primitive::Box;
    /// Metres along X, Y, Z before the object's scale.
    Vec3 size{1, 1, 1};
    /// Multiplies the material colour (a coloured box needs no material file).
    Color color{1, 1, 1, 1};
    /// The shared material asset (several renderers may use it); may be null.
    std::shared_ptr<Material> sharedMaterial;
    bool visible = true;
    bool castShadows = true;
    /// Geometry from a model file ("models/x.glb#mesh/0"); null draws `primitive`.
    std::shared_ptr<Mesh> mesh;
    /// The materials of the mesh's parts, by the parts' material index.
    std::vector<std::shared_ptr<Material>> materials;

    /// This renderer's own material, copied from the shared one on first use, so edits
    /// change this renderer only.
    Material& material();
    /// What to draw with: the own copy if made, else the shared material, else a white one.
    const Material& activeMaterial() const;
    Color drawColor() const;
    /// The material a mesh part is drawn with: its entry in `materials`, else what
    /// activeMaterial() gives.
    const Material& partMaterial(int index) const;
    /// partMaterial's colour times `color`.
    Color partColor(int index) const;
    bool shouldDraw() const { return visible && isActiveAndEnabled(); }

    void describe(nlohmann::json& out) const override { out["visible"] = shouldDraw(); }

  private:
    std::shared_ptr<Material> own_;
};

} // namespace engine
