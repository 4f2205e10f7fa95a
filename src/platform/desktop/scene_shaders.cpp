/*
 * Holds the GLSL text of three programs and returns each stage as a string for the caller to
 * compile. The mesh pair does the lighting, shadow and fog, the depth pair lays down depth alone,
 * and the sky pair fills the background. Meshes and sky share the colour functions that
 * withColour() puts in front. Some formulas have to stay equal across shaders: the position in the
 * mesh and depth vertex stages, and the sunward haze in the mesh and sky fragment stages.
 */
#include "platform/desktop/scene_shaders.h"

namespace engine::scene_shaders {

namespace {

// Shared by the mesh and sky shaders so the sky and the fog meet without a seam.
const char* kColour = R"(
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// Straight up to 0.8, then a soft shoulder toward 1: the authored colours keep their
// look, sunlit highlights roll off instead of clipping to flat white.
vec3 toneCurve(vec3 c) {
    vec3 over = max(c - 0.8, vec3(0.0));
    vec3 curved = min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
    return pow(curved, vec3(1.0 / 2.2));
}
)";

// Both passes of the view compute positions alike (see depthVertex), so the depth the
// first pass leaves is exactly the depth the shaded pass compares against.
const char* kMeshVertex = R"(
invariant gl_Position;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;     // per copy, locations 3 to 6
layout(location = 7) in mat3 iNormalMat; // 7 to 9
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec2 iGlossEmission;
layout(location = 12) in vec4 aColor;    // vertex colour of model meshes, white for shapes
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset; // metres along the normal, against self-shadowing
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec2 vGlossEmission;
out vec4 vLight;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMat * aNormal;
    vUv = aUv;
    // Authored colours are flat across a face: turned to linear light once per corner
    // rather than once per pixel.
    vec4 c = iColor * aColor;
    vColor = vec4(toLinear(c.rgb), c.a);
    vGlossEmission = iGlossEmission;
    vec3 n = normalize(vNormal);
    vLight = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// uShadowTaps must be from 0 to 8: the loop stops at 8 but the sum is divided by the uniform, so
// 16 would darken full light to 0.5. Points outside the shadow map count as lit, and the small
// depth bias keeps surfaces from shadowing themselves. With a fade range of 80 to 100, a point at
// 90 has lost half its shadow. Ambient light goes by the normal: sky facing up, ground facing
// down, an even mix when level. Gloss sharpens the highlight: 0.5 gives an exponent of 36. Fog
// eases in, so a quarter of the way it is only 0.16.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec2 vGlossEmission;
in vec4 vLight;
uniform sampler2D uTex;
uniform int uHasTex;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowTaps;      // 0: no shadow map
uniform float uShadowTexel;   // 1 / map size
uniform vec2 uShadowFade;     // metres from the camera where shadows fade out
uniform vec3 uSunDir;         // the way the light travels
uniform vec3 uSunColor;       // linear
uniform vec3 uSkyAmbient;     // linear, light from above
uniform vec3 uGroundAmbient;  // linear, light bounced up from the ground
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;       // linear
uniform vec3 uFogSunColor;    // linear, the haze toward the sun
uniform float uFogStart;
uniform float uFogEnd;
out vec4 frag;

// A ring of taps a little over a texel apart: with the filtered compare, a soft edge
// two to three texels wide.
const vec2 kTaps[8] = vec2[8](vec2(-0.94, -0.40), vec2(0.95, 0.30), vec2(-0.09, -0.93),
                              vec2(0.34, 0.94), vec2(-0.80, 0.59), vec2(0.68, -0.73),
                              vec2(-0.38, 0.12), vec2(0.19, -0.25));

float sunVisibility(float distanceToCamera) {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= uShadowTaps) break;
        vec2 at = p.xy + kTaps[i] * (1.2 * uShadowTexel);
        lit += textureLod(uShadowMap, vec3(at, p.z - 0.0015), 0.0);
    }
    lit /= float(uShadowTaps);
    float fade = clamp((distanceToCamera - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 0.01),
                       0.0, 1.0);
    return mix(lit, 1.0, fade);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n; // open shapes (planes) are lit from the side seen
    vec4 base = vColor; // already linear
    if (uHasTex == 1) {
        vec4 t = texture(uTex, vUv);
        base *= vec4(toLinear(t.rgb), t.a);
    }
    float d = distance(uCamPos, vWorld);
    vec3 toEye = (uCamPos - vWorld) / max(d, 0.001);
    float diffuse = max(dot(n, -uSunDir), 0.0);
    float sun = diffuse > 0.0 ? sunVisibility(d) : 1.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uSunColor * (diffuse * sun)) + base.rgb * vGlossEmission.y;
    float gloss = vGlossEmission.x;
    if (gloss > 0.0) {
        vec3 h = normalize(toEye - uSunDir);
        lit += uSunColor * (pow(max(dot(n, h), 0.0), 8.0 + gloss * 56.0) * gloss * sun);
    }
    if (uFog == 1) {
        float t = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        float fog = t * t * (3.0 - 2.0 * t);
        float towardSun = max(dot(-toEye, -uSunDir), 0.0);
        float towardSun2 = towardSun * towardSun;
        vec3 haze = uFogColor + uFogSunColor * (towardSun2 * towardSun2 * towardSun2);
        lit = mix(lit, haze, fog);
    }
    frag = vec4(toneCurve(lit), base.a);
}
)";

// Takes whatever projection is put into uLightViewProj, the sun's or the camera's. For the view's
// depth pass the position must come from the same steps as in the mesh shader, world position
// first and projection second, with both marked invariant. Folding the two matrices into one could
// shift the last bits of depth, and the shaded pass would then miss surfaces.
const char* kDepthVertex = R"(
invariant gl_Position;
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    gl_Position = uLightViewProj * world;
}
)";

// Empty because the depth is written without any help from the shader; there is no colour output.
const char* kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole screen; each pixel finds its view ray and shades the sky.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane, behind everything drawn
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;     // linear
uniform vec3 uHorizon;    // linear, the fog's colour
uniform vec3 uSunDir;
uniform vec3 uSunColor;   // linear
uniform vec3 uHazeSun;    // linear, the glow round the sun near the horizon
uniform vec2 uCloudDrift; // offset of the cloud layer, grows with time
uniform float uCloudCover; // 0 clear .. 1 overcast
out vec4 frag;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
               mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float clouds(vec2 p) {
    float v = 0.0, a = 0.5;
    for (int i = 0; i < 4; ++i) {
        v += a * noise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        a *= 0.5;
    }
    return v;
}

void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCamPos);
    float toSun = max(dot(dir, -uSunDir), 0.0);
    vec3 c;
    if (dir.y >= 0.0) {
        c = mix(uHorizon, uZenith, pow(smoothstep(0.0, 0.6, dir.y), 0.7));
        c += uHazeSun * pow(toSun, 6.0) * (1.0 - smoothstep(0.0, 0.5, dir.y));
        // A cloud layer far overhead: flat in the distance, thinning toward the horizon.
        vec2 at = dir.xz / (dir.y + 0.12) * 1.4 + uCloudDrift;
        float cover = smoothstep(0.62 - 0.3 * uCloudCover, 0.9, clouds(at));
        cover *= smoothstep(0.02, 0.2, dir.y);
        vec3 cloud = mix(uHorizon * 0.9 + uSunColor * 0.25, uSunColor * 0.9 + uZenith * 0.3,
                         0.55 + 0.45 * toSun);
        c = mix(c, cloud, cover * 0.9);
        // The sun: a bright disc and a soft glow.
        c += uSunColor * (smoothstep(0.9994, 0.9998, toSun) * 6.0 + pow(toSun, 24.0) * 0.25);
    } else {
        // Below the horizon the sky only shows where the land is culled or ends, so it
        // is exactly what fully fogged land would be there: no edge where the land stops.
        c = uHorizon + uHazeSun * pow(toSun, 6.0);
    }
    frag = vec4(toneCurve(c), 1.0);
}
)";

// The functions go in front because GLSL needs them declared before use. As an example of the
// curve, a linear 1.0 becomes about 0.93 before the gamma step.
std::string withColour(const char* body) {
    return std::string(kColour) + body;
}

} // namespace

// The copy's colour and the vertex colour are multiplied as authored and only then made linear:
// 0.5 times 0.5 gives 0.25, which becomes about 0.047. Alpha is not converted. A shape without a
// colour array needs attribute 12 set to white, as GL's default there is black.
std::string meshVertex() {
    return withColour(kMeshVertex);
}
std::string meshFragment() {
    return withColour(kMeshFragment);
}
// Returned bare, since it uses neither colour function.
std::string depthVertex() {
    return kDepthVertex;
}
std::string depthFragment() {
    return kDepthFragment;
}
// Needs a draw of three vertices and no attributes: ids 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), which cover the screen. The depth comes out as exactly 1, so over a buffer cleared to 1
// the depth test must accept equal values.
std::string skyVertex() {
    return kSkyVertex;
}
std::string skyFragment() {
    return withColour(kSkyFragment);
}

} // namespace engine::scene_shaders
