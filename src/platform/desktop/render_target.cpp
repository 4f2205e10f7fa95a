/*
 * Owns a framebuffer with its colour and depth/stencil storage, and carries the finished picture
 * to another framebuffer. ensure() comes first and may be called in every frame, since it returns
 * early while nothing has changed. Drawing then goes between bind() and either drawToScreen(),
 * which samples the colour texture, or resolveInto(), which blits. Both of these leave framebuffer
 * 0 bound.
 */
#include "platform/desktop/render_target.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/desktop/edge_filter.h"

namespace engine {

namespace {

// The plain stretch onto the window draws the edge filter's full-screen triangle.
const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 frag;
void main() { frag = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

} // namespace

RenderTarget::~RenderTarget() {
    release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Also runs on a half-built target, since names still at 0 are skipped. The stretch program and
// vao_ are kept, as they do not depend on the size.
void RenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) {
        // colour_ names a renderbuffer or a texture depending on samples_, so samples_ must not
        // change before the old colour is deleted.
        if (samples_ > 0)
            glDeleteRenderbuffers(1, &colour_);
        else
            glDeleteTextures(1, &colour_);
    }
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = samples_ = 0;
}

bool RenderTarget::ensure(int width, int height, int samples) {
    if (samples > 0) {
        // Asked once: a query in every frame stalls browsers' GL.
        if (maxSamples_ < 0) {
            GLint most = 0;
            glGetIntegerv(GL_MAX_SAMPLES, &most);
            maxSamples_ = int(most);
        }
        // Clamped before the comparison below: with a limit of 4, a request for 8 matches the
        // existing 4-sample target instead of rebuilding it each time.
        samples = std::min(samples, maxSamples_);
    }
    samples = std::max(samples, 0);
    if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
    // From here on the old target is gone, so a failure leaves none at all.
    release();
    if (width <= 0 || height <= 0) return false;
    // Built on the first allocation only; later size changes reuse it.
    if (!program_.id()) {
        std::string error;
        if (!program_.build(edge_filter::vertexShader(), kStretchFragment, error)) return false;
        glGenVertexArrays(1, &vao_);
    }
    // Set before the colour is made, so that release() after a failure deletes the right kind of
    // object.
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width,
                                         height);
    } else {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps, and this texture has none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        // Left bound, the first frame drawn into the new target would read it too (a
        // feedback loop WebGL refuses to draw; a target made on a quality change did).
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    // Stored only on success; after a failure the size stays 0 and the next call tries again.
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::resolveInto(unsigned destination) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // Source and destination rectangles are equal because a multisampled blit cannot scale.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Needs a successful ensure() first, for the texture, the vertex array and a size that is not 0.
// The depth, blend, stencil and scissor tests are left off, so later drawing has to enable what it
// needs.
void RenderTarget::drawToScreen(int width, int height, GlProgram* picturePass) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    GlProgram& pass = picturePass ? *picturePass : program_;
    pass.use();
    pass.set("uPicture", 0);
    if (picturePass) pass.set("uTexel", Vec2(1.0f / float(width_), 1.0f / float(height_)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // Has no attributes set up, but a core profile draws nothing without a vertex array bound.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Still bound, the picture would be read while the next frame draws into it (a
    // feedback loop WebGL refuses to draw).
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace engine
