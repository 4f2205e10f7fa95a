// Puts Dear ImGui's draw lists on the screen with what OpenGL 3.3 and GL ES 3.0 share. Only the
// drawing half of ImGui is used: our widgets hold the UI state, ImGui gives triangles and a font
// atlas.
#pragma once

#include <cstddef>
#include <string>

#include "platform/desktop/gl_program.h"

struct ImDrawData;

namespace engine {

class DrawListGl {
  public:
    DrawListGl() = default;
    ~DrawListGl();
    DrawListGl(const DrawListGl&) = delete;
    DrawListGl& operator=(const DrawListGl&) = delete;

    bool init(std::string& error);
    /// Draws into framebuffer 0 of `width` x `height` pixels (draw-list units are pixels).
    void render(const ImDrawData& data, int width, int height);

  private:
    void pointAttributesAt(std::size_t firstVertex);

    GlProgram program_;
    std::size_t attributesAt_ = 0; ///< first vertex the attribute pointers start at
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

} // namespace engine
