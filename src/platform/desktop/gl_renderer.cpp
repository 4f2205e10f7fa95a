#include "platform/desktop/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/desktop/edge_filter.h"
#include "platform/desktop/mesh_builder.h"
#include "platform/desktop/scene_shaders.h"
#include "platform/desktop/texture_cache.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"

namespace engine {

namespace {

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

/// Authored (sRGB) colour to linear light, as the shaders do it.
Vec3 linear(const Vec3& c) {
    return glm::pow(glm::max(c, Vec3(0.0f)), Vec3(2.2f));
}

PrimitiveShape shapeOf(MeshRenderer::Primitive p) {
    switch (p) {
    case MeshRenderer::Primitive::Box:
        return PrimitiveShape::Box;
    case MeshRenderer::Primitive::Cylinder:
        return PrimitiveShape::Cylinder;
    case MeshRenderer::Primitive::Sphere:
        return PrimitiveShape::Sphere;
    case MeshRenderer::Primitive::Plane:
        return PrimitiveShape::Plane;
    case MeshRenderer::Primitive::Wedge:
        return PrimitiveShape::Wedge;
    case MeshRenderer::Primitive::Capsule:
        return PrimitiveShape::Capsule;
    }
    return PrimitiveShape::Box;
}

// Seconds of drift of the cloud layer per metre of its pattern.
constexpr float kCloudDriftPerSecond = 0.004f;

} // namespace

struct GlRenderer::Environment {
    RenderSettings settings;
    Vec3 sunDir{0.3f, -0.8f, 0.5f};
    Vec3 sunColor{1, 1, 1};
    bool sunShadows = true;
};

bool sphereInFrustum(const Mat4& m, const Vec3& c, float radius) {
    for (int i = 0; i < 3; ++i) {
        for (float sign : {1.0f, -1.0f}) {
            const Vec4 plane(m[0][3] + sign * m[0][i], m[1][3] + sign * m[1][i],
                             m[2][3] + sign * m[2][i], m[3][3] + sign * m[3][i]);
            const float len = glm::length(Vec3(plane));
            if (len <= 0) continue;
            if ((glm::dot(Vec3(plane), c) + plane.w) / len < -radius) return false;
        }
    }
    return true;
}

bool isClosedShape(int shape) {
    return PrimitiveShape(shape) != PrimitiveShape::Plane;
}

GlRenderer::~GlRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlRenderer::init(std::string& error) {
    namespace s = scene_shaders;
    if (!meshProgram_.build(s::meshVertex().c_str(), s::meshFragment().c_str(), error))
        return false;
    if (!depthProgram_.build(s::depthVertex().c_str(), s::depthFragment().c_str(), error))
        return false;
    if (!skyProgram_.build(s::skyVertex().c_str(), s::skyFragment().c_str(), error)) return false;
    if (!edgeFilter_.build(edge_filter::vertexShader(), edge_filter::fragmentShader(), error))
        return false;
    if (!particles_.init(error)) return false;
    if (!mirrors_.init(error)) return false;
    glGenVertexArrays(1, &emptyVao_);
    buildMeshes();
    models_.init(instanceBuffer_);
    // Enough room for a big county, so the first frames do not grow the lists one by one.
    opaque_.reserve(4096);
    casters_.reserve(4096);
    transparent_.reserve(256);
    instances_.reserve(4096);
    return true;
}

void GlRenderer::setQuality(const RenderQuality& quality) {
    quality_ = quality;
    quality_.resolutionScale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
    quality_.roundSegments = std::clamp(quality.roundSegments, 6, 64);
    quality_.msaaSamples = std::clamp(quality.msaaSamples, 0, 16);
    quality_.shadowMapSize = std::clamp(quality.shadowMapSize, 256, 4096);
    quality_.shadowTaps = std::clamp(quality.shadowTaps, 1, 8);
    quality_.shadowDistanceMetres = std::max(quality.shadowDistanceMetres, 5.0f);
    if (builtSegments_ && builtSegments_ != quality_.roundSegments) buildMeshes();
}

void GlRenderer::buildMeshes() {
    if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < int(meshes_.size()); ++i)
        meshes_[i].upload(buildPrimitive(PrimitiveShape(i), quality_.roundSegments),
                          instanceBuffer_);
    builtSegments_ = quality_.roundSegments;
}

void GlRenderer::draw(World& world, int width, int height) {
    stats_ = {};
    if (width <= 0 || height <= 0) return;
    const bool scaled = quality_.resolutionScale < 0.999f;
    const int w = scaled ? std::max(1, int(std::lround(width * quality_.resolutionScale))) : width;
    const int h =
        scaled ? std::max(1, int(std::lround(height * quality_.resolutionScale))) : height;
    // Where the scene is drawn: a multisampled target when the level smooths edges, a
    // small target when it draws fewer pixels (both: the samples resolve into the small
    // one), else the window itself.
    const bool smooth =
        quality_.msaaSamples > 0 && multisampled_.ensure(w, h, quality_.msaaSamples);
#ifdef HAULROAD_GLES
    // WebGL resolves samples only into a buffer of their own format, which the page's
    // picture (no alpha) is not: there they resolve through the small target's texture.
    const bool resolveOffscreen = smooth;
#else
    const bool resolveOffscreen = false;
#endif
    // Without samples a level may still smooth its edges: the picture is drawn into the
    // small target and filtered on its way to the window, in the pass that stretches it.
    const bool filter = quality_.filterEdges && !smooth;
    const bool small = (scaled || resolveOffscreen || filter) && lowRes_.ensure(w, h);
    const bool direct = !smooth && !small;
    const int viewW = direct ? width : w, viewH = direct ? height : h;
    viewFramebuffer_ = smooth ? multisampled_.framebuffer() : small ? lowRes_.framebuffer() : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
    glViewport(0, 0, viewW, viewH);
    cloudClock_ += world.time().deltaTime();
    drawScene(world, viewW, viewH);
    if (smooth) multisampled_.resolveInto(small ? lowRes_.framebuffer() : 0);
    if (small) lowRes_.drawToScreen(width, height, filter ? &edgeFilter_ : nullptr);
    stats_.mirrorsRedrawn = mirrors_.draw(world, *this, 0, width, height);
    glViewport(0, 0, width, height);
}

void GlRenderer::drawView(World& world, const CameraView& view, unsigned framebuffer, int width,
                          int height) {
    const unsigned mainFramebuffer = viewFramebuffer_;
    viewFramebuffer_ = framebuffer;
    forcedView_ = &view;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    drawScene(world, width, height);
    forcedView_ = nullptr;
    viewFramebuffer_ = mainFramebuffer;
}

MeshInstance GlRenderer::instanceOf(const DrawItem& item) const {
    const MeshRenderer& r = *item.renderer;
    const Material& material = r.activeMaterial();
    const Color c = r.drawColor();
    MeshInstance in;
    in.model = item.model;
    in.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    in.color = Vec4(c.r, c.g, c.b, c.a);
    in.glossEmission = Vec2(material.getFloat("glossiness", 0), material.getFloat("emission", 0));
    return in;
}

void GlRenderer::drawScene(World& world, int width, int height) {
    Environment env;
    world.forEachObjectOfType<RenderSettings>([&](const RenderSettings* rs) {
        if (!rs->isActiveAndEnabled()) return true;
        env.settings.ambientColor = rs->ambientColor;
        env.settings.skyColor = rs->skyColor;
        env.settings.fog = rs->fog;
        env.settings.fogColor = rs->fogColor;
        env.settings.fogStart = rs->fogStart;
        env.settings.fogEnd = rs->fogEnd;
        return false;
    });
    world.forEachObjectOfType<Light>([&](const Light* light) {
        if (!light->isActiveAndEnabled()) return true;
        const Vec3 d = light->direction();
        if (glm::length(d) > 1e-4f) env.sunDir = glm::normalize(d);
        env.sunColor = rgb(light->color) * std::max(light->intensity, 0.0f);
        env.sunShadows = light->shadows;
        return false;
    });
    const Color& sky = env.settings.skyColor;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const auto view = forcedView_ ? std::optional<CameraView>(*forcedView_)
                                  : activeCameraView(world, float(width) / float(height));
    if (!view) return;
    stats_.hadCamera = true;
    const Mat4 viewProj = view->projection * view->view;
    const Vec3 horizon =
        env.settings.fog ? rgb(env.settings.fogColor) : glm::mix(rgb(sky), Vec3(1), 0.45f);
    const Vec3 sunLinear = linear(env.sunColor);
    // Near the horizon the air round the sun glows warm, more so when the sun is low.
    const float sunLow = 1.0f - std::clamp(-env.sunDir.y * 1.6f, 0.0f, 1.0f);
    const Vec3 hazeSun = sunLinear * Vec3(1.0f, 0.72f, 0.45f) * (0.25f + 0.6f * sunLow);

    // Which meshes are near enough and in view; which cast into the sun's view.
    // A mirror's small picture goes without: its own shadow map would cost more than it shows.
    const bool sunCasts =
        quality_.shadows && env.sunShadows && env.sunDir.y < -0.05f && !forcedView_;
    SunShadowFit fit;
    if (sunCasts)
        fit = fitSunShadow(view->view, view->projection, env.sunDir,
                           std::min(quality_.shadowDistanceMetres, quality_.drawDistanceMetres),
                           quality_.shadowMapSize);
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    const bool mirrorNear = forcedView_ && quality_.mirrorDrawDistanceMetres > 0;
    const float drawDistance = std::max(
        mirrorNear ? std::min(quality_.mirrorDrawDistanceMetres, quality_.drawDistanceMetres)
                   : quality_.drawDistanceMetres,
        1.0f);
    // Beyond this every pixel's shadow has faded out (see the mesh shader's uShadowFade).
    const float shadowEnd = std::min(quality_.shadowDistanceMetres, drawDistance);
    world.findObjectsOfType(meshRenderers_);
    for (const MeshRenderer* r : meshRenderers_) {
        if (!r->shouldDraw() || r->mesh) continue; // model meshes: models_
        DrawItem item;
        item.renderer = r;
        item.model = r->transform().localToWorld() * glm::scale(Mat4(1.0f), r->size);
        const Vec3 centre(item.model[3]);
        const float extent =
            std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                      glm::length(Vec3(item.model[2]))});
        const float radius = 0.8661f * extent;
        item.distance = glm::distance(centre, view->position);
        item.shape = int(shapeOf(r->primitive));
        // A mirrored transform turns the faces inside out: those are drawn two-sided.
        item.cull = isClosedShape(item.shape) && glm::determinant(glm::mat3(item.model)) > 0;
        item.texture = 0;
        item.beyondShadows = item.distance - radius >= shadowEnd;
        const bool opaque = r->drawColor().a >= 0.999f;
        if (sunCasts && opaque && r->castShadows &&
            sphereInFrustum(fit.lightViewProjection, centre, radius))
            casters_.push_back(item);
        if (item.distance - radius > drawDistance || !sphereInFrustum(viewProj, centre, radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        item.texture = textures_.get(r->activeMaterial().mainTexture);
        (opaque ? opaque_ : transparent_).push_back(item);
    }

    ModelView modelView;
    modelView.viewProjection = viewProj;
    modelView.cameraPosition = view->position;
    modelView.drawDistance = drawDistance;
    modelView.lightViewProjection = sunCasts ? &fit.lightViewProjection : nullptr;
    modelView.shadowReach = shadowEnd;
    models_.gather(world, modelView);
    stats_.modelsDrawn = models_.copiesDrawn();
    stats_.modelsCulled = models_.copiesCulled();
    stats_.meshesDrawn += stats_.modelsDrawn;
    stats_.meshesCulled += stats_.modelsCulled;

    const bool shadowed = sunCasts && shadowMap_.ensure(quality_.shadowMapSize);
    if (shadowed) {
        drawShadowMap(fit);
        glBindFramebuffer(GL_FRAMEBUFFER, viewFramebuffer_);
        glViewport(0, 0, width, height);
    }

    meshProgram_.use();
    meshProgram_.set("uViewProj", viewProj);
    meshProgram_.set("uLightViewProj", fit.lightViewProjection);
    meshProgram_.set("uShadowNormalOffset", shadowed ? fit.texelMetres * 1.5f : 0.0f);
    meshProgram_.set("uShadowTaps", shadowed ? quality_.shadowTaps : 0);
    meshProgram_.set("uShadowTexel", 1.0f / float(std::max(shadowMap_.size(), 1)));
    meshProgram_.set("uShadowFade", Vec2(shadowEnd * 0.8f, shadowEnd));
    meshProgram_.set("uSunDir", env.sunDir);
    meshProgram_.set("uSunColor", sunLinear);
    const Vec3 ambient = linear(rgb(env.settings.ambientColor));
    // Hemisphere light: the sky's colour from above, a warm bounce off the ground below.
    meshProgram_.set("uSkyAmbient", glm::mix(ambient, linear(rgb(sky)), 0.25f) * 1.7f);
    meshProgram_.set("uGroundAmbient", ambient * Vec3(0.85f, 0.8f, 0.7f));
    meshProgram_.set("uCamPos", view->position);
    // Fog thickens before the draw distance so far objects fade in instead of popping.
    meshProgram_.set("uFog", env.settings.fog ? 1 : 0);
    meshProgram_.set("uFogColor", linear(horizon));
    meshProgram_.set("uFogSunColor", hazeSun);
    const float fogEnd = std::min(env.settings.fogEnd, drawDistance * 0.95f);
    meshProgram_.set("uFogStart", std::min(env.settings.fogStart, fogEnd * 0.9f));
    meshProgram_.set("uFogEnd", fogEnd);
    meshProgram_.set("uTex", 0);
    meshProgram_.set("uShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowMap_.texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Primitives carry no vertex colours: the attribute reads white for them.
    glVertexAttrib4f(kVertexColorAttribute, 1, 1, 1, 1);
    const bool prepass = quality_.depthPrepass;
    if (prepass) {
        // Depth first, colour off: the shaded pass then lights each pixel once, whatever
        // order the calls come in. Pixels cost far more than corners on a software
        // renderer, so drawing every solid mesh twice pays.
        depthProgram_.use();
        depthProgram_.set("uLightViewProj", viewProj);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawOpaque(false);
        stats_.drawCalls += models_.drawOpaqueDepth();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        meshProgram_.use();
    }
    // After the depth pass the far meshes skip the shadow map's taps: every pixel of
    // theirs is past the shadows' fade, so the picture is the same.
    const int splitTaps = prepass && shadowed ? quality_.shadowTaps : -1;
    drawOpaque(true, splitTaps);
    stats_.drawCalls += models_.drawOpaque(meshProgram_, splitTaps);
    glDepthMask(GL_TRUE);
    // The sky after the solid meshes, at the far plane behind them: only the pixels
    // nothing covers pay for its clouds.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyProgram_.use();
    skyProgram_.set("uInvViewProj", glm::inverse(viewProj));
    skyProgram_.set("uCamPos", view->position);
    skyProgram_.set("uZenith", linear(rgb(sky)));
    skyProgram_.set("uHorizon", linear(horizon));
    skyProgram_.set("uSunDir", env.sunDir);
    skyProgram_.set("uSunColor", sunLinear);
    skyProgram_.set("uHazeSun", hazeSun);
    skyProgram_.set("uCloudDrift", Vec2(cloudClock_ * kCloudDriftPerSecond * 3.0f,
                                        cloudClock_ * kCloudDriftPerSecond));
    skyProgram_.set("uCloudCover", 0.6f);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    meshProgram_.use();
    // See-through surfaces take no sun shadow: a pane shaded by the body it sits in shows
    // bands of its own shadow, and glass in shade looks the same to the player anyway.
    meshProgram_.set("uShadowTaps", 0);
    drawModelGlass();
    drawTransparent();

    stats_.particles = particles_.draw(world, view->view, viewProj, drawDistance);
    stats_.drawCalls += particles_.drawCalls();
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::drawShadowMap(const SunShadowFit& fit) {
    const Mat4& lightViewProjection = fit.lightViewProjection;
    shadowMap_.begin(fit);
    glViewport(0, 0, shadowMap_.size(), shadowMap_.size());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Both sides: thin walls and open planes must cast too; the slope-scaled offset keeps
    // lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depthProgram_.use();
    depthProgram_.set("uLightViewProj", lightViewProjection);
    std::sort(casters_.begin(), casters_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.shape < b.shape; });
    instances_.clear();
    for (const DrawItem& item : casters_) {
        MeshInstance in;
        in.model = item.model;
        instances_.push_back(in);
    }
    for (std::size_t begin = 0; begin < casters_.size();) {
        std::size_t end = begin;
        while (end < casters_.size() && casters_[end].shape == casters_[begin].shape)
            ++end;
        meshes_[casters_[begin].shape].drawInstances(
            std::span<const MeshInstance>(instances_.data() + begin, end - begin));
        ++stats_.drawCalls;
        begin = end;
    }
    stats_.drawCalls += models_.drawShadowCasters();
    stats_.shadowsDrawn = int(casters_.size()) + models_.copiesCast();
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowMap_.end();
}

void GlRenderer::drawOpaque(bool shaded, int shadowTaps) {
    // One draw call per shape, face culling and texture: software renderers pay per call.
    // Within a call the copies go near to far: what is in front is drawn first, so the
    // depth test skips shading the pixels it hides. The calls keep their order: where two
    // surfaces meet in one plane, another order of calls shows specks of the hidden one.
    const bool splitFar = shaded && shadowTaps >= 0;
    std::sort(opaque_.begin(), opaque_.end(), [splitFar](const DrawItem& a, const DrawItem& b) {
        if (a.shape != b.shape) return a.shape < b.shape;
        if (a.cull != b.cull) return a.cull < b.cull;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (splitFar && a.beyondShadows != b.beyondShadows) return b.beyondShadows;
        return a.distance < b.distance;
    });
    instances_.clear();
    for (const DrawItem& item : opaque_)
        instances_.push_back(instanceOf(item));
    // Closed shapes are wound outward; the camera's mirrored Z shows them clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (std::size_t begin = 0; begin < opaque_.size();) {
        const DrawItem& first = opaque_[begin];
        std::size_t end = begin;
        while (end < opaque_.size() && opaque_[end].shape == first.shape &&
               opaque_[end].cull == first.cull && opaque_[end].texture == first.texture &&
               (!splitFar || opaque_[end].beyondShadows == first.beyondShadows))
            ++end;
        if (first.cull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (shaded) {
            meshProgram_.set("uHasTex", first.texture ? 1 : 0);
            // Untextured draws unbind too: whatever was bound last may be a target's picture.
            glBindTexture(GL_TEXTURE_2D, first.texture);
            if (splitFar) meshProgram_.set("uShadowTaps", first.beyondShadows ? 0 : shadowTaps);
            stats_.meshesDrawn += int(end - begin);
        }
        meshes_[first.shape].drawInstances(
            std::span<const MeshInstance>(instances_.data() + begin, end - begin));
        ++stats_.drawCalls;
        begin = end;
    }
    if (splitFar) meshProgram_.set("uShadowTaps", shadowTaps);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::drawModelGlass() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    stats_.drawCalls += models_.drawTransparent(meshProgram_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::drawTransparent() {
    if (transparent_.empty()) return;
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Back to front, so one at a time; both sides, so glass shows its far face too.
    for (const DrawItem& item : transparent_) {
        const MeshInstance in = instanceOf(item);
        meshProgram_.set("uHasTex", item.texture ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        meshes_[item.shape].drawInstances(std::span<const MeshInstance>(&in, 1));
        ++stats_.drawCalls;
        ++stats_.meshesDrawn;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
