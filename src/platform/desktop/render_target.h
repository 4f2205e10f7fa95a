// An offscreen colour + depth/stencil buffer: the 3D view is drawn into it at a lower
// resolution on the cheaper quality levels, then stretched onto the window, or with
// several samples per pixel (smooth edges) on the best one, then resolved.
#pragma once

#include "platform/desktop/gl_program.h"

namespace engine {

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// (Re)allocates when the size or sample count changed; false when the driver refused
    /// the buffer. With `samples` > 0 the target is multisampled and can only be resolved.
    bool ensure(int width, int height, int samples = 0);
    void bind() const;
    /// Stretches the colour onto framebuffer 0 at `width` x `height`, filtered (single-
    /// sampled targets only). With `picturePass` that program draws it instead of the plain
    /// copy: it reads `uPicture` and gets `uTexel`, one over this target's size.
    void drawToScreen(int width, int height, GlProgram* picturePass = nullptr);
    /// Averages a multisampled target's samples into framebuffer `destination` (0 is the
    /// window), which has this target's size.
    void resolveInto(unsigned destination) const;
    unsigned framebuffer() const { return fbo_; }
    /// The colour as a texture (single-sampled targets; 0 otherwise).
    unsigned colourTexture() const { return samples_ == 0 ? colour_ : 0; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void release();
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    // A textured triangle over the screen: Mesa's software blit of a scaled framebuffer
    // costs more than drawing the picture as a texture.
    GlProgram program_;
    unsigned vao_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    int maxSamples_ = -1; // the driver's limit, once known
};

} // namespace engine
