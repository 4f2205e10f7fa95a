#include "platform/desktop/edge_filter.h"

namespace engine::edge_filter {

namespace {

const char* kEdgeFilterVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Brightness of the stored (sRGB) picture: steps the eye sees, not steps of light.
// The four diagonal neighbours of the picture pixel under this window pixel give the
// edge's direction; they are read whole (no filtering: a quarter of a filtered read's
// work, and most pixels read nothing else). Two or four filtered taps along the edge,
// up to kSpan picture pixels long, give the blend. Where the wider blend would reach
// past the neighbourhood's brightness range it crossed a second edge: the short one is
// kept. Flat areas and faint texture detail (small contrast) keep their pixel.
const char* kEdgeFilterFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 frag;

const float kSpan = 8.0;
const float kReduceMin = 1.0 / 128.0;
const float kReduceScale = 1.0 / 8.0;
const float kFlatContrast = 0.0625;
const float kFlatRelative = 0.166;

float brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec3 centre = textureLod(uPicture, vUv, 0.0).rgb;
    float m = brightness(centre);
    ivec2 last = textureSize(uPicture, 0) - 1;
    ivec2 at = clamp(ivec2(vUv / uTexel), ivec2(0), last);
    float nw = brightness(texelFetch(uPicture, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float ne = brightness(texelFetch(uPicture, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float sw = brightness(texelFetch(uPicture, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float se = brightness(texelFetch(uPicture, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(kFlatContrast, hi * kFlatRelative)) {
        frag = vec4(centre, 1.0);
        return;
    }
    // Across the brightness gradient, i.e. along the edge.
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 * kReduceScale), kReduceMin);
    float scale = 1.0 / (min(abs(along.x), abs(along.y)) + reduce);
    along = clamp(along * scale, vec2(-kSpan), vec2(kSpan)) * uTexel;
    vec3 near = 0.5 * (textureLod(uPicture, vUv + along * (1.0 / 3.0 - 0.5), 0.0).rgb +
                       textureLod(uPicture, vUv + along * (2.0 / 3.0 - 0.5), 0.0).rgb);
    vec3 wide = near * 0.5 + 0.25 * (textureLod(uPicture, vUv - along * 0.5, 0.0).rgb +
                                     textureLod(uPicture, vUv + along * 0.5, 0.0).rgb);
    float b = brightness(wide);
    frag = vec4(b < lo || b > hi ? near : wide, 1.0);
}
)";

} // namespace

const char* vertexShader() {
    return kEdgeFilterVertex;
}

const char* fragmentShader() {
    return kEdgeFilterFragment;
}

} // namespace engine::edge_filter
