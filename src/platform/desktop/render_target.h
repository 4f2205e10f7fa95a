// An offscreen colour + depth/stencil buffer: the 3D view is drawn into it at a lower
// resolution on the cheaper quality levels, then stretched onto the window.
#pragma once

#include "platform/desktop/gl_program.h"

namespace engine {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)allocates when the size changed; false when the driver refused the buffer.
    bool ensure(int width, int height);
    void bind() const;
    /// Stretches the colour onto framebuffer 0 at `width` x `height`, filtered.
    void drawToScreen(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void release();
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    // A textured triangle over the screen: Mesa's software blit of a scaled framebuffer
    // costs more than drawing the picture as a texture.
    GlProgram program_;
    unsigned vao_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
