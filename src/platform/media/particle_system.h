// A particle effect simulated on the CPU (nitro flame, fireworks, dust, sparks).
//
// Desktop: for every live ParticleSystem draw each of particles() as a camera-facing
// quad (or point) at `position` (world space), `size` metres across, `color`, additive
// blending when `additive`. Nothing else: the simulation runs in the frame calls.
//
// Emission and the effect's clock run every frame; the particles' motion is owed until
// someone looks at them (the renderer, a test, a script), then worked out step by step
// exactly as if it had run every frame. The headless game, which never looks, pays only
// for the emission, and particles long dead are forgotten without being moved.
//
// Presets are plain field values; a nitro flame is e.g. {rate 80, lifetime 0.25, speed 6,
// spread 8, start orange, end transparent red}; fireworks {burst 120, loop false,
// lifetime 1.5, speed 9, spread 180, gravity -6}.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

struct Particle {
    Vec3 position{0, 0, 0}; // world space
    Vec3 velocity{0, 0, 0}; // metres per second, world space
    float age = 0;          // seconds
    float lifetime = 1;     // seconds
    float size = 0.1f;      // metres
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Behaviour {
    HR_TYPE(ParticleSystem, Behaviour)

  public:
    static void reflect(TypeBuilder<ParticleSystem>& t) {
        t.field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("loop", &ParticleSystem::loop)
            .field("duration", &ParticleSystem::duration)
            .field("emissionRate", &ParticleSystem::emissionRate)
            .field("burstCount", &ParticleSystem::burstCount)
            .field("lifetime", &ParticleSystem::lifetime)
            .field("speed", &ParticleSystem::speed)
            .field("spreadDegrees", &ParticleSystem::spreadDegrees)
            .field("startSize", &ParticleSystem::startSize)
            .field("endSize", &ParticleSystem::endSize)
            .field("startColor", &ParticleSystem::startColor)
            .field("endColor", &ParticleSystem::endColor)
            .field("gravity", &ParticleSystem::gravity)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .field("additive", &ParticleSystem::additive)
            .field("seed", &ParticleSystem::seed);
        t.op("play", &ParticleSystem::play)
            .op("stop", &ParticleSystem::stop)
            .op("clear", &ParticleSystem::clear);
    }

    bool playOnAwake = true;
    /// Starts a new cycle (and a new burst) every `duration` seconds.
    bool loop = true;
    float duration = 1;
    /// Particles per second while playing.
    float emissionRate = 20;
    /// Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    float lifetime = 1;
    /// Metres per second along the object's forward (+Z), within the spread cone.
    float speed = 2;
    /// Half-angle of the emission cone; 180 emits in every direction.
    float spreadDegrees = 15;
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// Acceleration along world Y, metres per second squared.
    float gravity = 0;
    int maxParticles = 500;
    bool additive = false;
    /// The effect's own random sequence, so effects never disturb the game's chances.
    int seed = 1;

    /// Starts emitting (from the beginning of a cycle); live particles are kept.
    void play();
    /// Stops emitting; particles already out live on until they fade.
    void stop();
    void clear();
    /// Emitting, or still showing particles after a stop.
    bool isPlaying() const { return playing_ || !particles().empty(); }
    bool isEmitting() const { return playing_; }
    /// Seconds into the current cycle (goes back to 0 when a loop restarts).
    float playbackTime() const { return time_; }
    const std::vector<Particle>& particles() const {
        catchUp();
        return particles_;
    }
    /// Emits `count` particles now.
    void emit(int count);

    /// Advances by `seconds` (update() does this with the scaled frame step).
    void simulate(float seconds);

    void onLoaded() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void describe(nlohmann::json& out) const override;

  private:
    void reserveCap();
    // A step the particles have not been moved by yet: the first `reach` of them take it
    // (those emitted later were not there yet), under the gravity of that moment.
    struct OwedStep {
        float seconds;
        float gravity;
        std::size_t reach;
    };
    // Sizes and colours are worked out from the settings of the last step only.
    struct Look {
        float startSize, endSize;
        Color startColor, endColor;
    };
    void spawn();
    void catchUp() const;
    void forgetAll() const;
    mutable std::vector<Particle> particles_;
    mutable std::vector<OwedStep> owed_;
    Look look_{};
    // Seconds simulated, and the clock by which every particle kept has surely died.
    double clock_ = 0;
    double allDeadAt_ = 0;
    std::minstd_rand rng_{1};
    bool seeded_ = false;
    bool playing_ = false;
    bool startedOnce_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
};

} // namespace engine
