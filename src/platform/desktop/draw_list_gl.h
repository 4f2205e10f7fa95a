// Puts Dear ImGui's draw lists on the screen with OpenGL 3.3. Only the drawing half of
// ImGui is used: our widgets hold the UI state, ImGui gives triangles and a font atlas.
#pragma once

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
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
};

} // namespace engine
