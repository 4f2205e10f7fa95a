/*
 * Turns ImGui's triangle lists into GL draw calls on the window. init() must succeed before
 * render(), as it builds the shader and the one vertex array and buffer pair that every list
 * shares. render() sets the GL state, refills both buffers for each list and issues one clipped
 * draw per visible command. attributesAt_ carries the current vertex offset between draws, so the
 * attribute pointers move only when a command needs another one.
 */
#include "platform/desktop/draw_list_gl.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

namespace engine {

namespace {

// No #version line: the program adds the one for desktop GL or GL ES.
const char* kDrawListVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* kDrawListFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vColor * texture(uTex, vUv); }
)";

} // namespace

// The names stay 0 until init() creates them, so an object that was never set up deletes nothing.
// The GL context must still be current here.
DrawListGl::~DrawListGl() {
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool DrawListGl::init(std::string& error) {
    if (!program_.build(kDrawListVertex, kDrawListFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // Bound first, because the vertex array records the index buffer binding and the attribute
    // pointers set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    pointAttributesAt(0);
    glBindVertexArray(0);
    return true;
}

// GL ES 3.0 and WebGL 2 have no draw call with a base vertex, so a command whose vertices
// start further into the buffer moves the attribute pointers there instead.
void DrawListGl::pointAttributesAt(std::size_t firstVertex) {
    // The pointers take whichever buffer is bound to GL_ARRAY_BUFFER, so vbo_ and vao_ must both
    // be bound by the caller.
    const auto stride = GLsizei(sizeof(ImDrawVert));
    const std::size_t base = firstVertex * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    // GL_TRUE scales the four colour bytes from 0-255 to 0-1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
    attributesAt_ = firstVertex;
}

void DrawListGl::render(const ImDrawData& data, int width, int height) {
    if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    program_.use();
    // Top is 0 and bottom is the height, because draw lists count y downwards while GL counts it
    // upwards.
    program_.set("uProj", glm::ortho(0.0f, float(width), float(height), 0.0f, -1.0f, 1.0f));
    program_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // ImGui can be built with 16-bit or 32-bit indices; the draw call has to match.
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        // The previous list may have left the pointers at an offset of its own.
        if (attributesAt_ != 0) pointAttributesAt(0);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Commands that carry a callback are skipped, and the callback is not run.
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImVec4 c = cmd.ClipRect;
            // An empty clip shows nothing, and an inverted one would give glScissor a negative
            // size, which is a GL error.
            if (c.z <= c.x || c.w <= c.y) continue;
            // GL measures the scissor box from the bottom edge: in a window 720 high, a clip from
            // y 100 to 300 starts at 720 - 300 = 420 and is 200 high.
            glScissor(int(c.x), int(height - c.w), int(c.z - c.x), int(c.w - c.y));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            if (cmd.VtxOffset != attributesAt_) pointAttributesAt(cmd.VtxOffset);
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), indexType,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

} // namespace engine
