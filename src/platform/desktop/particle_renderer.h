// Particle systems drawn as soft camera-facing quads, alpha-blended or additive, and the
// tyre marks on the ground beneath them (soft-edged strips lying flat).
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_program.h"

namespace engine {

class ParticleSystem;
class SkidMarks;
class World;

class ParticleRenderer {
  public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(std::string& error);
    /// Draws every tyre mark and live particle system; returns the number of particles
    /// and mark strips drawn.
    /// Depth is tested but not written, so particles never hide each other's edges.
    int draw(const World& world, const Mat4& view, const Mat4& viewProjection,
             float drawDistanceMetres);

    /// Draw calls of the last draw(): skid marks, blended and additive particles.
    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        Vec3 position;
        Vec2 corner; // -1..1 across the quad, for the soft round edge
        Vec4 color;
    };
    void flush(std::vector<Vertex>& batch, bool additive);
    int drawCalls_ = 0;
    int gatherMarks(const World& world, const Vec3& eye, float maxDistance2);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> marks_, alpha_, additive_;
    // Kept so a frame's look-ups allocate nothing.
    std::vector<ParticleSystem*> systems_;
    std::vector<SkidMarks*> markSets_;
};

} // namespace engine
