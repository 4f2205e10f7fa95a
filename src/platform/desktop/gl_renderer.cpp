#include "platform/desktop/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/desktop/mesh_builder.h"
#include "platform/desktop/texture_cache.h"
#include "platform/media/camera.h"
#include "platform/media/light.h"
#include "platform/media/mesh_renderer.h"

namespace engine {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;     // per copy, locations 3 to 6
layout(location = 7) in mat3 iNormalMat; // 7 to 9
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec2 iGlossEmission;
layout(location = 12) in vec4 aColor;    // vertex colour of model meshes
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec2 vGlossEmission;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMat * aNormal;
    vUv = aUv;
    vColor = iColor * aColor;
    vGlossEmission = iGlossEmission;
    gl_Position = uViewProj * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vGlossEmission;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec3 uSunDir;   // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uShadowPass;
uniform vec4 uShadowColor;
out vec4 frag;
float fogAmount() {
    if (uFog == 0) return 0.0;
    float d = distance(uCamPos, vWorld);
    return clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
}
void main() {
    if (uShadowPass == 1) {
        frag = vec4(uShadowColor.rgb, uShadowColor.a * (1.0 - fogAmount()));
        return;
    }
    vec3 n = normalize(vNormal);
    vec4 base = vColor;
    if (uHasTex == 1) base *= texture(uTex, vUv);
    float gloss = vGlossEmission.x;
    float diffuse = max(dot(n, -uSunDir), 0.0);
    vec3 lit = base.rgb * (uAmbient + uSunColor * diffuse) + base.rgb * vGlossEmission.y;
    if (gloss > 0.0) {
        vec3 h = normalize(normalize(uCamPos - vWorld) - uSunDir);
        lit += uSunColor * pow(max(dot(n, h), 0.0), 8.0 + gloss * 56.0) * gloss;
    }
    frag = vec4(mix(lit, uFogColor, fogAmount()), base.a);
}
)";

// One triangle over the whole screen; each pixel finds its view ray and shades the sky.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 frag;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uSky, pow(smoothstep(0.0, 0.5, dir.y), 0.8))
                          : mix(uHorizon, uGround, smoothstep(0.0, 0.15, -dir.y));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 800.0) * 0.8 + pow(sun, 12.0) * 0.12);
    frag = vec4(c, 1.0);
}
)";

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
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

/// Flattens geometry onto the plane y = `height` along the light's direction.
Mat4 planarShadow(const Vec3& lightDir, float height) {
    Mat4 s(1.0f);
    const float kx = -lightDir.x / lightDir.y, kz = -lightDir.z / lightDir.y;
    s[1][0] = kx;
    s[1][1] = 0;
    s[1][2] = kz;
    s[3][0] = -kx * height;
    s[3][1] = height;
    s[3][2] = -kz * height;
    return s;
}

struct DrawItem {
    const MeshRenderer* renderer;
    Mat4 model;
    float distance;
};

// Shadows fall on the ground plane; what lies on or under it casts none.
constexpr float kShadowPlaneY = 0.02f;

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

GlRenderer::~GlRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlRenderer::init(std::string& error) {
    if (!meshProgram_.build(kMeshVertex, kMeshFragment, error)) return false;
    if (!skyProgram_.build(kSkyVertex, kSkyFragment, error)) return false;
    if (!particles_.init(error)) return false;
    glGenVertexArrays(1, &emptyVao_);
    buildMeshes();
    models_.init(instanceBuffer_);
    return true;
}

void GlRenderer::setQuality(const RenderQuality& quality) {
    quality_ = quality;
    quality_.resolutionScale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
    quality_.roundSegments = std::clamp(quality.roundSegments, 6, 64);
    quality_.msaaSamples = std::clamp(quality.msaaSamples, 0, 16);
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
    const bool small = scaled && lowRes_.ensure(w, h);
    if (smooth)
        multisampled_.bind();
    else if (small)
        lowRes_.bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool direct = !smooth && !small;
    glViewport(0, 0, direct ? width : w, direct ? height : h);
    drawScene(world, direct ? width : w, direct ? height : h);
    if (smooth) multisampled_.resolveInto(small ? lowRes_.framebuffer() : 0);
    if (small) lowRes_.drawToScreen(width, height);
    glViewport(0, 0, width, height);
}

void GlRenderer::drawScene(World& world, int width, int height) {
    Environment env;
    for (const RenderSettings* rs : world.findObjectsOfType<RenderSettings>()) {
        if (!rs->isActiveAndEnabled()) continue;
        env.settings.ambientColor = rs->ambientColor;
        env.settings.skyColor = rs->skyColor;
        env.settings.fog = rs->fog;
        env.settings.fogColor = rs->fogColor;
        env.settings.fogStart = rs->fogStart;
        env.settings.fogEnd = rs->fogEnd;
        break;
    }
    for (const Light* light : world.findObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        const Vec3 d = light->direction();
        if (glm::length(d) > 1e-4f) env.sunDir = glm::normalize(d);
        env.sunColor = rgb(light->color) * std::max(light->intensity, 0.0f);
        env.sunShadows = light->shadows;
        break;
    }
    const Color& sky = env.settings.skyColor;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClearStencil(0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    const auto view = activeCameraView(world, float(width) / float(height));
    if (!view) return;
    stats_.hadCamera = true;
    const Mat4 viewProj = view->projection * view->view;
    const Vec3 horizon =
        env.settings.fog ? rgb(env.settings.fogColor) : glm::mix(rgb(sky), Vec3(1), 0.45f);

    // Sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyProgram_.use();
    skyProgram_.set("uInvViewProj", glm::inverse(viewProj));
    skyProgram_.set("uCamPos", view->position);
    skyProgram_.set("uSky", rgb(sky));
    skyProgram_.set("uHorizon", horizon);
    skyProgram_.set("uGround", horizon * 0.8f);
    skyProgram_.set("uSunDir", env.sunDir);
    skyProgram_.set("uSunColor", env.sunColor);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Meshes: gather what is near enough and in view.
    std::vector<DrawItem> opaque, transparent;
    const float drawDistance = std::max(quality_.drawDistanceMetres, 1.0f);
    for (const MeshRenderer* r : world.findObjectsOfType<MeshRenderer>()) {
        if (!r->shouldDraw() || r->mesh) continue; // model meshes: models_
        const Mat4 model = r->transform().localToWorld() * glm::scale(Mat4(1.0f), r->size);
        const Vec3 centre(model[3]);
        const float extent = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                       glm::length(Vec3(model[2]))});
        const float radius = 0.8661f * extent;
        const float distance = glm::distance(centre, view->position);
        if (distance - radius > drawDistance || !sphereInFrustum(viewProj, centre, radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        (r->drawColor().a < 0.999f ? transparent : opaque).push_back({r, model, distance});
    }
    models_.gather(world, viewProj, view->position, drawDistance);
    stats_.modelsDrawn = models_.copiesDrawn();
    stats_.modelsCulled = models_.copiesCulled();
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    meshProgram_.use();
    meshProgram_.set("uViewProj", viewProj);
    meshProgram_.set("uSunDir", env.sunDir);
    meshProgram_.set("uSunColor", env.sunColor);
    meshProgram_.set("uAmbient", rgb(env.settings.ambientColor));
    meshProgram_.set("uCamPos", view->position);
    // Fog thickens before the draw distance so far objects fade in instead of popping.
    meshProgram_.set("uFog", env.settings.fog ? 1 : 0);
    meshProgram_.set("uFogColor", horizon);
    const float fogEnd = std::min(env.settings.fogEnd, drawDistance);
    meshProgram_.set("uFogStart", std::min(env.settings.fogStart, fogEnd * 0.9f));
    meshProgram_.set("uFogEnd", fogEnd);
    meshProgram_.set("uTex", 0);
    meshProgram_.set("uShadowPass", 0);
    glActiveTexture(GL_TEXTURE0);
    // Primitives carry no vertex colours: the attribute reads white for them.
    glVertexAttrib4f(kVertexColorAttribute, 1, 1, 1, 1);

    auto instanceOf = [&](const DrawItem& item, unsigned& tex) {
        const MeshRenderer& r = *item.renderer;
        const Material& material = r.activeMaterial();
        const Color c = r.drawColor();
        tex = textures_.get(material.mainTexture);
        MeshInstance in;
        in.model = item.model;
        in.normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        in.color = Vec4(c.r, c.g, c.b, c.a);
        in.glossEmission =
            Vec2(material.getFloat("glossiness", 0), material.getFloat("emission", 0));
        return in;
    };
    // One draw call per shape and texture: software renderers pay per call.
    auto drawBatch = [&](int shape, unsigned tex, const std::vector<MeshInstance>& batch) {
        meshProgram_.set("uHasTex", tex ? 1 : 0);
        if (tex) glBindTexture(GL_TEXTURE_2D, tex);
        meshes_[shape].drawInstances(batch);
        stats_.meshesDrawn += int(batch.size());
        ++stats_.drawCalls;
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The camera's mirrored Z flips the winding on screen; faces are lit by their
    // normals, so both sides are simply drawn.
    glDisable(GL_CULL_FACE);
    std::map<std::pair<int, unsigned>, std::vector<MeshInstance>> batches;
    for (const DrawItem& item : opaque) {
        unsigned tex = 0;
        MeshInstance in = instanceOf(item, tex);
        batches[{int(shapeOf(item.renderer->primitive)), tex}].push_back(in);
    }
    for (const auto& [key, batch] : batches)
        drawBatch(key.first, key.second, batch);
    stats_.drawCalls += models_.drawOpaque(meshProgram_);

    // Planar shadows on the ground, each pixel darkened once (stencil).
    if (quality_.shadows && env.sunShadows && env.sunDir.y < -0.15f) {
        const Mat4 flatten = planarShadow(env.sunDir, kShadowPlaneY);
        std::map<int, std::vector<MeshInstance>> casters;
        for (const DrawItem& item : opaque) {
            const MeshRenderer& r = *item.renderer;
            if (!r.castShadows || r.primitive == MeshRenderer::Primitive::Plane) continue;
            // The top of the unit cube's world box, whatever the rotation.
            const float top =
                item.model[3].y + 0.5f * (std::fabs(item.model[0].y) + std::fabs(item.model[1].y) +
                                          std::fabs(item.model[2].y));
            if (top <= kShadowPlaneY + 0.05f) continue;
            MeshInstance in;
            in.model = flatten * item.model;
            casters[int(shapeOf(r.primitive))].push_back(in);
            ++stats_.shadowsDrawn;
        }
        meshProgram_.set("uShadowPass", 1);
        meshProgram_.set("uShadowColor", Vec4(0.05f, 0.07f, 0.12f, 0.38f));
        meshProgram_.set("uHasTex", 0);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2, -2);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (const auto& [shape, batch] : casters) {
            meshes_[shape].drawInstances(batch);
            ++stats_.drawCalls;
        }
        stats_.drawCalls += models_.drawFlattened(flatten);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        meshProgram_.set("uShadowPass", 0);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    stats_.drawCalls += models_.drawTransparent(meshProgram_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Back to front, so one at a time.
        std::vector<MeshInstance> one(1);
        for (const DrawItem& item : transparent) {
            unsigned tex = 0;
            one[0] = instanceOf(item, tex);
            drawBatch(int(shapeOf(item.renderer->primitive)), tex, one);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    stats_.particles = particles_.draw(world, view->view, viewProj, drawDistance);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}

} // namespace engine
