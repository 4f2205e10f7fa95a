// Particle systems drawn as soft camera-facing quads, alpha-blended or additive.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/desktop/gl_program.h"

namespace engine {

class ParticleSystem;
class World;

class ParticleRenderer {
  public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(std::string& error);
    /// Draws every live particle system; returns the number of particles drawn.
    /// Depth is tested but not written, so particles never hide each other's edges.
    int draw(const World& world, const Mat4& view, const Mat4& viewProjection,
             float drawDistanceMetres);

  private:
    struct Vertex {
        Vec3 position;
        Vec2 corner; // -1..1 across the quad, for the soft round edge
        Vec4 color;
    };
    void flush(std::vector<Vertex>& batch, bool additive);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> alpha_, additive_;
    std::vector<ParticleSystem*> systems_; ///< kept so a frame's look-up allocates nothing
};

} // namespace engine
