/*
 * Rebuilds the triangles of tyre marks and particles on the CPU in every frame and draws them in
 * at most three calls, one per batch. A successful init() has to come first, as it makes the
 * program, vertex array and buffer that the drawing uses. draw() empties the batches, lets
 * gatherMarks() fill one and fills the other two itself, then hands them in a fixed order to
 * flush(), which sends each through the same vertex buffer. The batches keep their capacity
 * between frames.
 */
#include "platform/desktop/particle_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/world.h"
#include "platform/media/particle_system.h"
#include "platform/media/skid_marks.h"

namespace engine {

namespace {

// Positions arrive already in world space, so there is no model matrix.
const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The length of the corner sets the opacity: full up to 0.5, half at 0.75, nothing from 1.0. A
// quad's corners have length 1.41 and are discarded, which leaves a disc. Marks keep the second
// coordinate at 0, so they fade toward their sides only.
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 frag;
void main() {
    float edge = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    frag = vec4(vColor.rgb, vColor.a * edge);
}
)";

} // namespace

// The names are 0 until init() has made them. The GL context must still be current here.
ParticleRenderer::~ParticleRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleRenderer::init(std::string& error) {
    if (!program_.build(kParticleVertex, kParticleFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so vbo_ has to be bound before the
    // pointers are set.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    return true;
}

int ParticleRenderer::draw(const World& world, const Mat4& view, const Mat4& viewProjection,
                           float drawDistanceMetres) {
    drawCalls_ = 0;
    marks_.clear();
    alpha_.clear();
    additive_.clear();
    // The camera's right and up in the world: the first two columns of its pose.
    const Mat4 pose = glm::inverse(view);
    const Vec3 right = glm::normalize(Vec3(pose[0]));
    const Vec3 up = glm::normalize(Vec3(pose[1]));
    const Vec3 eye = Vec3(pose[3]);
    // Compared with squared lengths, which saves a square root per particle.
    const float maxDistance2 = drawDistanceMetres * drawDistanceMetres;
    int count = gatherMarks(world, eye, maxDistance2);
    world.findObjectsOfType(systems_);
    for (const ParticleSystem* system : systems_) {
        if (!system->isActiveAndEnabled()) continue;
        auto& batch = system->additive ? additive_ : alpha_;
        for (const Particle& p : system->particles()) {
            if (p.color.a <= 0 || p.size <= 0) continue;
            const Vec3 d = p.position - eye;
            // Judged by the centre alone, so a large particle goes as a whole.
            if (glm::dot(d, d) > maxDistance2) continue;
            // Half the size each way: a size of 2 puts the edges 1 from the centre.
            const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vec4 c(p.color.r, p.color.g, p.color.b, p.color.a);
            const Vertex a{p.position - r - u, {-1, -1}, c}, b{p.position + r - u, {1, -1}, c};
            const Vertex e{p.position + r + u, {1, 1}, c}, f{p.position - r + u, {-1, 1}, c};
            // Two triangles sharing the diagonal a-e, both counter-clockwise as the camera sees
            // them.
            batch.insert(batch.end(), {a, b, e, a, e, f});
            ++count;
        }
    }
    // Leaves before any GL state is touched; drawCalls_ stays 0.
    if (!count) return 0;
    program_.use();
    program_.set("uViewProj", viewProjection);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Marks go first so that particles blend over them. Nothing is sorted by distance within a
    // batch.
    flush(marks_, false);
    flush(alpha_, false);
    flush(additive_, true);
    // Must be switched back on: a later depth clear obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return count;
}

// Appends to marks_, which draw() has emptied beforehand, and returns how many strips were added.
int ParticleRenderer::gatherMarks(const World& world, const Vec3& eye, float maxDistance2) {
    int count = 0;
    world.findObjectsOfType(markSets_);
    for (const SkidMarks* set : markSets_) {
        if (!set->isActiveAndEnabled() || !set->count()) continue;
        const std::size_t n = set->count(), capacity = set->capacity();
        // The oldest fifth of a full ring fades out, so marks go gently, not all at once.
        const float fadeSpan = std::max(1.0f, 0.2f * float(capacity));
        const Color& c = set->color;
        for (std::size_t i = 0; i < n; ++i) {
            const SkidStrip& s = set->strip(i);
            const Vec3 d = s.to - eye;
            if (glm::dot(d, d) > maxDistance2) continue;
            const Vec3 along = s.to - s.from;
            // The cross product with straight up is level and at right angles to the strip; its
            // length is the strip's horizontal length.
            Vec3 side = glm::cross(Vec3(0, 1, 0), along);
            const float len = glm::length(side);
            // Skips strips of no length or standing upright, which have no sideways direction and
            // would divide by about zero below.
            if (len < 1e-4f) continue;
            side *= 0.5f * s.width / len;
            // With a capacity of 100 the span is 20: in a full ring strip 0 gets 0.05 and strip 19
            // onward gets 1. At 81 strips or fewer nothing fades yet.
            const float fade = std::min(1.0f, float(i + 1 + capacity - n) / fadeSpan);
            const Vec4 col(c.r, c.g, c.b, c.a * s.strength * fade);
            // The corner runs across the strip only, so its soft edge is along both sides.
            const Vertex a{s.from - side, {-1, 0}, col}, b{s.from + side, {1, 0}, col};
            const Vertex e{s.to + side, {1, 0}, col}, f{s.to - side, {-1, 0}, col};
            marks_.insert(marks_.end(), {a, b, e, a, e, f});
            ++count;
        }
    }
    return count;
}

// Replaces the buffer's whole contents, so one buffer serves each batch in turn. Additive blending
// leaves what is behind at full strength and adds the colour weighted by its alpha.
void ParticleRenderer::flush(std::vector<Vertex>& batch, bool additive) {
    if (batch.empty()) return;
    if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.size() * sizeof(Vertex)), batch.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.size()));
    ++drawCalls_;
    glBindVertexArray(0);
}

} // namespace engine
