#include "platform/desktop/shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

SunShadowFit fitSunShadow(const Mat4& cameraView, const Mat4& cameraProjection,
                          const Vec3& sunDirection, float shadowDistance, int mapSize,
                          float casterReachMetres) {
    SunShadowFit fit;
    mapSize = std::max(mapSize, 1);
    // The depth in normalised device coordinates of a point `shadowDistance` ahead.
    const Vec4 farClip = cameraProjection * Vec4(0, 0, -shadowDistance, 1);
    const float farNdc = std::clamp(farClip.z / farClip.w, -1.0f, 1.0f);
    const Mat4 toWorld = glm::inverse(cameraProjection * cameraView);
    std::array<Vec3, 8> corners;
    int n = 0;
    for (float z : {-1.0f, farNdc})
        for (float y : {-1.0f, 1.0f})
            for (float x : {-1.0f, 1.0f}) {
                const Vec4 p = toWorld * Vec4(x, y, z, 1);
                corners[n++] = Vec3(p) / p.w;
            }
    Vec3 centre(0.0f);
    for (const Vec3& c : corners)
        centre += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::distance(c, centre));
    // Rounded up a little so the size, and with it the texel grid, does not flicker with
    // float noise from one frame to the next.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    Vec3 dir = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : Vec3(0, -1, 0);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Light space about the world origin; the fitted centre is snapped to its texel grid.
    const Mat4 lightView = glm::lookAt(Vec3(0.0f), dir, up);
    const float texel = 2.0f * radius / float(mapSize);
    Vec3 c = Vec3(lightView * Vec4(centre, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Looking down -Z in light space: near plane on the sun's side of the sphere.
    const Mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                       -c.z - radius - casterReachMetres, -c.z + radius);
    fit.lightViewProjection = projection * lightView;
    fit.texelMetres = texel;
    // The view's slice seen from the sun, with room for the soft edge's taps, the
    // receivers' offset along their normals and the filtered compare (a few texels).
    constexpr int kMarginTexels = 4;
    Vec2 lo(1.0f), hi(-1.0f);
    for (const Vec3& corner : corners) {
        const Vec4 p = fit.lightViewProjection * Vec4(corner, 1);
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    auto texelOf = [mapSize](float ndc) { return (ndc * 0.5f + 0.5f) * float(mapSize); };
    const int x0 = std::clamp(int(std::floor(texelOf(lo.x))) - kMarginTexels, 0, mapSize);
    const int y0 = std::clamp(int(std::floor(texelOf(lo.y))) - kMarginTexels, 0, mapSize);
    const int x1 = std::clamp(int(std::ceil(texelOf(hi.x))) + kMarginTexels, 0, mapSize);
    const int y1 = std::clamp(int(std::ceil(texelOf(hi.y))) + kMarginTexels, 0, mapSize);
    fit.usedX = x0, fit.usedY = y0;
    fit.usedWidth = std::max(x1 - x0, 0), fit.usedHeight = std::max(y1 - y0, 0);
    return fit;
}

ShadowMap::~ShadowMap() {
    release();
}

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    size_ = 0;
}

bool ShadowMap::ensure(int size) {
    if (fbo_ && size == size_) return true;
    release();
    if (size <= 0) return false;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared on lookup, filtered: each sample is already a 2x2 blend of lit and shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Left bound, a plain sampler's next draw would read a depth texture (WebGL refuses
    // the draw).
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    size_ = size;
    return true;
}

void ShadowMap::begin(const SunShadowFit& fit) const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glDepthMask(GL_TRUE);
    // Texels outside the used part keep an older frame's depth: no pixel of this view
    // reads them with any weight (beyond the shadows' distance they fade out whole).
    glEnable(GL_SCISSOR_TEST);
    glScissor(fit.usedX, fit.usedY, fit.usedWidth, fit.usedHeight);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::end() const {
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine
