#include "platform/media/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/game_time.h"

namespace engine {

void ParticleSystem::play() {
    if (!seeded_) {
        rng_.seed(static_cast<std::uint32_t>(seed) * 2654435761u + 1);
        seeded_ = true;
    }
    playing_ = true;
    startedOnce_ = true;
    time_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    playing_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::onEnable() {
    // Shown again (the nitro flame object): start afresh, as it looked when first shown.
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
    particles_.clear();
}

void ParticleSystem::update() {
    simulate(Component::time().deltaTime());
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction inside the cone round +Z, spread evenly over the cap's area.
    float half = glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f));
    float cosT = 1 - unit(rng_) * (1 - std::cos(half));
    float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
    float phi = unit(rng_) * 6.2831853f;
    Vec3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
    Particle p;
    const Transform& tr = gameObject()->transform();
    p.position = tr.position();
    p.velocity = tr.rotation() * local * speed;
    p.lifetime = std::max(0.01f, lifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    if (playing_) {
        emitDebt_ += emissionRate * seconds;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        emit(n);
        time_ += seconds;
        if (time_ >= duration) {
            if (loop && duration > 0) {
                time_ = std::fmod(time_, duration);
                emit(burstCount);
            } else {
                time_ = duration;
                playing_ = false;
            }
        }
    }
    const Vec3 g{0, gravity, 0};
    for (auto& p : particles_) {
        p.age += seconds;
        p.velocity += g * seconds;
        p.position += p.velocity * seconds;
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.size = startSize + (endSize - startSize) * t;
        p.color = {startColor.r + (endColor.r - startColor.r) * t,
                   startColor.g + (endColor.g - startColor.g) * t,
                   startColor.b + (endColor.b - startColor.b) * t,
                   startColor.a + (endColor.a - startColor.a) * t};
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

void ParticleSystem::describe(nlohmann::json& out) const {
    out["playing"] = isPlaying();
    out["emitting"] = playing_;
    out["particles"] = particles_.size();
}

} // namespace engine
