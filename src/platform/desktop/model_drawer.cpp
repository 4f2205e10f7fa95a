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

void freePart(const auto& part) {
    if (part.ebo) glDeleteBuffers(1, &part.ebo);
    if (part.vbo) glDeleteBuffers(1, &part.vbo);
    if (part.vao) glDeleteVertexArrays(1, &part.vao);
}

} // namespace

ModelDrawer::~ModelDrawer() {
    for (auto& [key, mesh] : meshes_)
        for (const GpuPart& part : mesh.parts)
            freePart(part);
}

ModelDrawer::GpuMesh& ModelDrawer::upload(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A freed mesh's address can come back as a new one: compare the owner too.
    if (!gpu.parts.empty() && !gpu.source.expired() && gpu.source.lock() == mesh) return gpu;
    for (const GpuPart& part : gpu.parts)
        freePart(part);
    gpu.parts.clear();
    gpu.source = mesh;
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
        vertexAttrib(0, 3, offsetof(ModelVertex, position));
        vertexAttrib(1, 3, offsetof(ModelVertex, normal));
        vertexAttrib(2, 2, offsetof(ModelVertex, uv));
        vertexAttrib(kVertexColorAttribute, 4, offsetof(ModelVertex, color));
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const auto istride = GLsizei(sizeof(MeshInstance));
        auto instanceAttrib = [&](GLuint index, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, istride,
                                  reinterpret_cast<void*>(offset));
            glVertexAttribDivisor(index, 1);
        };
        for (GLuint c = 0; c < 4; ++c)
            instanceAttrib(3 + c, 4, offsetof(MeshInstance, model) + c * sizeof(Vec4));
        for (GLuint c = 0; c < 3; ++c)
            instanceAttrib(7 + c, 3, offsetof(MeshInstance, normalMatrix) + c * sizeof(Vec3));
        instanceAttrib(10, 4, offsetof(MeshInstance, color));
        instanceAttrib(11, 2, offsetof(MeshInstance, glossEmission));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(src.indices.size() * sizeof(std::uint32_t)), src.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        part.indexCount = int(src.indices.size());
        gpu.parts.push_back(part);
    }
    return gpu;
}

void ModelDrawer::gather(World& world, const Mat4& viewProj, const Vec3& cameraPosition,
                         float drawDistance) {
    opaque_.clear();
    transparent_.clear();
    copies_ = culled_ = 0;
    // One batch per (part, picture), found again for every copy of it.
    std::map<std::pair<const GpuPart*, unsigned>, std::size_t> opaqueIndex, clearIndex;
    for (const MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->mesh || !r->shouldDraw() || r->mesh->parts.empty()) continue;
        const Mesh& mesh = *r->mesh;
        const Mat4 model = r->transform().localToWorld() * glm::scale(Mat4(1.0f), r->size);
        const Vec3 centre(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                      glm::length(Vec3(model[2]))});
        const float radius = 0.5f * glm::length(mesh.boundsMax - mesh.boundsMin) * scale;
        if (glm::distance(centre, cameraPosition) - radius > drawDistance ||
            !sphereInFrustum(viewProj, centre, radius)) {
            ++culled_;
            continue;
        }
        ++copies_;
        GpuMesh& gpu = upload(r->mesh);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        for (std::size_t i = 0; i < gpu.parts.size(); ++i) {
            const int materialIndex = mesh.parts[i].material;
            const Material& material = r->partMaterial(materialIndex);
            const Color c = r->partColor(materialIndex);
            MeshInstance in;
            in.model = model;
            in.normalMatrix = normalMatrix;
            in.color = Vec4(c.r, c.g, c.b, c.a);
            in.glossEmission =
                Vec2(material.getFloat("glossiness", 0), material.getFloat("emission", 0));
            const unsigned texture = textures_.get(material.mainTexture);
            const bool clear = c.a < 0.999f;
            auto& index = clear ? clearIndex : opaqueIndex;
            auto& batches = clear ? transparent_ : opaque_;
            auto [it, fresh] = index.try_emplace({&gpu.parts[i], texture}, batches.size());
            if (fresh) batches.push_back({&gpu.parts[i], texture, {}, true});
            batches[it->second].copies.push_back(in);
            if (!r->castShadows) batches[it->second].castShadows = false;
        }
    }
}

void ModelDrawer::drawPart(const GpuPart& part, const std::vector<MeshInstance>& copies) const {
    if (!part.indexCount || copies.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(copies.size() * sizeof(MeshInstance)), copies.data(),
                 GL_STREAM_DRAW);
    glBindVertexArray(part.vao);
    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr,
                            GLsizei(copies.size()));
}

int ModelDrawer::drawBatches(GlProgram& program, std::vector<Batch>& batches) {
    int calls = 0;
    for (const Batch& b : batches) {
        program.set("uHasTex", b.texture ? 1 : 0);
        if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
        drawPart(*b.part, b.copies);
        ++calls;
    }
    return calls;
}

int ModelDrawer::drawOpaque(GlProgram& program) {
    return drawBatches(program, opaque_);
}

int ModelDrawer::drawTransparent(GlProgram& program) {
    return drawBatches(program, transparent_);
}

int ModelDrawer::drawFlattened(const Mat4& flatten) {
    int calls = 0;
    std::vector<MeshInstance> flat;
    for (const Batch& b : opaque_) {
        if (!b.castShadows) continue;
        flat = b.copies;
        for (MeshInstance& in : flat)
            in.model = flatten * in.model;
        drawPart(*b.part, flat);
        ++calls;
    }
    return calls;
}

} // namespace engine
