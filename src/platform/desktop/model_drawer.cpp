/*
 * Collects the model copies one view needs and draws them in instanced batches. gather() runs
 * first for a view: it culls each renderer, uploads its mesh if needed and files its parts as
 * opaque, transparent or shadow casting. The draw methods then hand one of those lists to
 * drawItems(), which sorts it, cuts it into runs that share a part and state, and issues one call
 * per run. The lists stay until the next gather(), so several passes can draw from them. They
 * point into the uploaded meshes, and every call refills the one shared instance buffer.
 */
#include "platform/desktop/model_drawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/desktop/gl_program.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/texture_cache.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"

namespace engine {

namespace {

// Names that are 0 were never created and are skipped.
void freePart(const auto& part) {
    if (part.ebo) glDeleteBuffers(1, &part.ebo);
    if (part.vbo) glDeleteBuffers(1, &part.vbo);
    if (part.vao) glDeleteVertexArrays(1, &part.vao);
}

} // namespace

// The instance buffer is borrowed: the destructor frees the meshes' own buffers but not this one.
// The reserved sizes only spare early regrowth; they are not limits.
void ModelDrawer::init(unsigned instanceBuffer) {
    instanceBuffer_ = instanceBuffer;
    opaque_.reserve(2048);
    casters_.reserve(2048);
    transparent_.reserve(256);
    instances_.reserve(2048);
}

// Deletes GL objects, so the GL context must still be current here.
ModelDrawer::~ModelDrawer() {
    for (auto& [key, mesh] : meshes_)
        for (const GpuPart& part : mesh.parts)
            freePart(part);
}

// Returns the GPU copy of a mesh, made on first use and found again by the mesh's address. The
// test looks at the owner and not the contents, so vertices edited after the upload do not reach
// the GPU.
ModelDrawer::GpuMesh& ModelDrawer::upload(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A freed mesh's address can come back as a new one: compare the owner too.
    if (!gpu.parts.empty() && !gpu.source.expired() && gpu.source.lock() == mesh) return gpu;
    for (const GpuPart& part : gpu.parts)
        freePart(part);
    gpu.parts.clear();
    gpu.source = mesh;
    // The parts keep the mesh's order, as gather() uses one index for both lists.
    for (const MeshPart& src : mesh->parts) {
        GpuPart part;
        glGenVertexArrays(1, &part.vao);
        glGenBuffers(1, &part.vbo);
        glGenBuffers(1, &part.ebo);
        glBindVertexArray(part.vao);
        glBindBuffer(GL_ARRAY_BUFFER, part.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(src.vertices.size() * sizeof(ModelVertex)),
                     src.vertices.data(), GL_STATIC_DRAW);
        const auto stride = GLsizei(sizeof(ModelVertex));
        auto vertexAttrib = [&](GLuint index, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset));
        };
        // Each attribute remembers the buffer bound to GL_ARRAY_BUFFER at this moment, so the
        // part's vertices must be bound before these calls.
        vertexAttrib(0, 3, offsetof(ModelVertex, position));
        vertexAttrib(1, 3, offsetof(ModelVertex, normal));
        vertexAttrib(2, 2, offsetof(ModelVertex, uv));
        vertexAttrib(kVertexColorAttribute, 4, offsetof(ModelVertex, color));
        bindInstanceAttributes(instanceBuffer_);
        // The index buffer binding belongs to the vertex array, so it is made while that array is
        // bound and is not undone before the array is released.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(src.indices.size() * sizeof(std::uint32_t)), src.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        part.indexCount = int(src.indices.size());
        part.closed = src.closed;
        gpu.parts.push_back(part);
    }
    return gpu;
}

void ModelDrawer::gather(World& world, const ModelView& view) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    copies_ = culled_ = cast_ = 0;
    world.findObjectsOfType(renderers_);
    for (const MeshRenderer* r : renderers_) {
        if (!r->mesh || !r->shouldDraw() || r->mesh->parts.empty()) continue;
        const Mesh& mesh = *r->mesh;
        const Mat4 model = r->transform().localToWorld() * glm::scale(Mat4(1.0f), r->size);
        const Vec3 centre(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        // The longest axis of the matrix gives the largest stretch, so the sphere allows for
        // uneven scaling: a 2 x 2 x 1 box has half diagonal 1.5, and doubled along one axis it
        // gets radius 3.
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        const float radius = 0.5f * glm::length(mesh.boundsMax - mesh.boundsMin) * scale;
        // Tested against the light's own frustum, because a model outside the camera's view can
        // still throw its shadow into it. Without a light matrix nothing casts.
        const bool casts = view.lightViewProjection && r->castShadows &&
                           sphereInFrustum(*view.lightViewProjection, centre, radius);
        // The near edge of the sphere decides: at distance 310 with radius 15 a model is still
        // drawn for a draw distance of 300.
        const bool seen =
            glm::distance(centre, view.cameraPosition) - radius <= view.drawDistance &&
            sphereInFrustum(view.viewProjection, centre, radius);
        if (!seen) ++culled_;
        if (!seen && !casts) continue;
        if (seen) ++copies_;
        if (casts) ++cast_;
        GpuMesh& gpu = upload(r->mesh);
        const float distance = glm::distance(centre, view.cameraPosition);
        // A mirrored transform turns the faces inside out: those are drawn two-sided.
        const bool mirrored = glm::determinant(glm::mat3(model)) <= 0;
        // The inverse transpose keeps normals at right angles to their faces when the scale is
        // uneven.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        for (std::size_t i = 0; i < gpu.parts.size(); ++i) {
            const int materialIndex = mesh.parts[i].material;
            const Color c = r->partColor(materialIndex);
            const bool clear = c.a < 0.999f;
            if (casts && !clear) {
                // Culling, texture and distance are the same for all casters, so the copies of a
                // part fall into a single call. Only the model matrix is filled in.
                Item shadow{&gpu.parts[i], false, 0, 0.0f, {}};
                shadow.instance.model = model;
                casters_.push_back(shadow);
            }
            if (!seen) continue;
            const Material& material = r->partMaterial(materialIndex);
            // Glass shows its far side too, as the primitive glass does.
            Item item{&gpu.parts[i],
                      !clear && gpu.parts[i].closed && !mirrored,
                      textures_.get(material.mainTexture),
                      distance,
                      {}};
            item.instance.model = model;
            item.instance.normalMatrix = normalMatrix;
            item.instance.color = Vec4(c.r, c.g, c.b, c.a);
            item.instance.glossEmission =
                Vec2(material.getFloat("glossiness", 0), material.getFloat("emission", 0));
            // Set only when the whole sphere lies past the reach: with a reach of 60, a model at
            // 70 with radius 5 counts (65), one with radius 12 does not (58).
            item.beyondShadows = view.shadowReach > 0 && distance - radius >= view.shadowReach;
            (clear ? transparent_ : opaque_).push_back(item);
        }
    }
}

// Refilling the buffer does not disturb the vertex arrays, which refer to it by name. New storage
// for each call also spares the driver from waiting until the last draw has read the old data.
void ModelDrawer::drawPart(const GpuPart& part, const MeshInstance* copies,
                           std::size_t count) const {
    if (!part.indexCount || !count) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(MeshInstance)), copies, GL_STREAM_DRAW);
    glBindVertexArray(part.vao);
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(count));
}

int ModelDrawer::drawItems(GlProgram* program, std::vector<Item>& items, bool farFirst,
                           int shadowTaps) {
    // One call per part, face culling and picture: software renderers pay per call. Within
    // a call solid copies go near to far, so the depth test skips shading what nearer ones
    // hide, and glass far to near, so the nearer pane blends over the farther one. The
    // calls keep their order: parts lying in one plane would otherwise swap which shows.
    const float order = farFirst ? -1.0f : 1.0f;
    // Copies past the shadows' reach get calls of their own, so that they can skip the shadow
    // lookups. It needs a program to tell and a tap count that is not negative.
    const bool splitFar = program && shadowTaps >= 0;
    // Everything that splits a call is compared before distance, so equal items end up side by
    // side. The sign turns the order round: 5 and 20 become -5 and -20, and 20 goes first.
    std::sort(items.begin(), items.end(), [order, splitFar](const Item& a, const Item& b) {
        if (a.part != b.part) return a.part < b.part;
        if (a.cull != b.cull) return a.cull < b.cull;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (splitFar && a.beyondShadows != b.beyondShadows) return b.beyondShadows;
        return a.distance * order < b.distance * order;
    });
    // Copied after the sort, so that instance i belongs to item i and each run is one unbroken
    // slice.
    instances_.clear();
    for (const Item& item : items)
        instances_.push_back(item.instance);
    int calls = 0;
    // Models are wound like the primitives: outward, clockwise through the game's camera.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Each pass takes the longest run of matching items: A A A B B gives the slices 0 to 3 and 3
    // to 5, two calls.
    for (std::size_t begin = 0; begin < items.size();) {
        const Item& first = items[begin];
        std::size_t end = begin;
        while (end < items.size() && items[end].part == first.part &&
               items[end].cull == first.cull && items[end].texture == first.texture &&
               (!splitFar || items[end].beyondShadows == first.beyondShadows))
            ++end;
        if (first.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (program) {
            program->set("uHasTex", first.texture ? 1 : 0);
            // Untextured parts unbind too: the last binding may be a target's picture.
            glBindTexture(GL_TEXTURE_2D, first.texture);
            if (splitFar) program->set("uShadowTaps", first.beyondShadows ? 0 : shadowTaps);
        }
        drawPart(*first.part, instances_.data() + begin, end - begin);
        ++calls;
        begin = end;
    }
    glDisable(GL_CULL_FACE);
    // Puts the full count back, or whatever is drawn next with this program could inherit the 0 of
    // a far run.
    if (splitFar) program->set("uShadowTaps", shadowTaps);
    return calls;
}

// No program is passed, so no uniform or texture is touched; the caller must have its depth shader
// in use.
int ModelDrawer::drawShadowCasters() {
    return drawItems(nullptr, casters_);
}

int ModelDrawer::drawOpaque(GlProgram& program, int shadowTaps) {
    return drawItems(&program, opaque_, false, shadowTaps);
}

// Uses the same list as drawOpaque(); each sorts it afresh, so neither depends on the other having
// run.
int ModelDrawer::drawOpaqueDepth() {
    return drawItems(nullptr, opaque_);
}

int ModelDrawer::drawTransparent(GlProgram& program) {
    return drawItems(&program, transparent_, true);
}

} // namespace engine
