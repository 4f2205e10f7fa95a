/*
 * Uploads a mesh's vertices once, then draws many copies of it with a single call. upload()
 * records the layout of the vertex and instance buffers in the vertex array, so it has to come
 * before drawInstances(), which replaces the instance buffer's contents on each call. Meshes can
 * therefore share one instance buffer.
 */
#include "platform/desktop/gl_mesh.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/desktop/mesh_builder.h"

namespace engine {

void bindInstanceAttributes(unsigned instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = GLsizei(sizeof(MeshInstance));
    auto attrib = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        // Divisor 1 moves the attribute on once per copy instead of once per vertex.
        glVertexAttribDivisor(index, 1);
    };
    // A matrix attribute takes one location per column: column 2 of the model goes to location 5,
    // 32 bytes into the matrix.
    for (GLuint c = 0; c < 4; ++c)
        attrib(3 + c, 4, offsetof(MeshInstance, model) + c * sizeof(Vec4));
    for (GLuint c = 0; c < 3; ++c)
        attrib(7 + c, 3, offsetof(MeshInstance, normalMatrix) + c * sizeof(Vec3));
    attrib(10, 4, offsetof(MeshInstance, color));
    attrib(11, 2, offsetof(MeshInstance, glossEmission));
}

// The instance buffer was handed in by the caller and is left alone.
GlMesh::~GlMesh() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlMesh::upload(const MeshData& data, unsigned instanceBuffer) {
    // A second upload() reuses both names and replaces the contents.
    if (!vao_) glGenVertexArrays(1, &vao_);
    if (!vbo_) glGenBuffers(1, &vbo_);
    instanceBuffer_ = instanceBuffer;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    auto vertexAttrib = [&](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    vertexAttrib(0, 3, offsetof(MeshVertex, position));
    vertexAttrib(1, 3, offsetof(MeshVertex, normal));
    vertexAttrib(2, 2, offsetof(MeshVertex, uv));

    // Needs vao_ still bound. It rebinds GL_ARRAY_BUFFER, but the attributes above keep the buffer
    // they were set with.
    bindInstanceAttributes(instanceBuffer);
    glBindVertexArray(0);
    count_ = int(data.vertices.size());
}

void GlMesh::drawInstances(std::span<const MeshInstance> instances) const {
    if (!count_ || instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each time: the driver need not wait for the previous draw to finish.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
    // The buffer kept its name when its store was replaced, so the recorded pointers still hold.
    glBindVertexArray(vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, count_, GLsizei(instances.size()));
}

} // namespace engine
